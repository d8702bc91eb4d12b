// SPDX-License-Identifier: GPL-3.0-or-later
// One conversation with the local advert program, in the wire format of wxWidgets' IPC classes
// (which the advert program serves with wxServer), over a blocking Unix-domain socket.
//
// wxWidgets' own IPC client creates non-blocking sockets, which may only be used on the main
// thread; the advert fetch runs on a worker thread, so it speaks the same protocol itself, on a
// plain socket whose every wait has a time limit.
#pragma once

#include <wx/ipcbase.h>
#include <wx/string.h>

#include <string>

class LocalAdvertClient {
  public:
    // Every wait on the peer gives up after this many seconds.
    explicit LocalAdvertClient(long timeoutSeconds);
    ~LocalAdvertClient();
    LocalAdvertClient(const LocalAdvertClient&) = delete;
    LocalAdvertClient& operator=(const LocalAdvertClient&) = delete;

    // Opens the socket and asks for a conversation on the topic. False when nothing listens
    // there or the peer turns the topic down.
    bool Connect(const wxString& socketPath, const wxString& topic);
    // Requests the item. True with the reply's bytes when the peer sent data; false when it
    // had none or the conversation broke.
    bool Request(const wxString& item, wxIPCFormat format, std::string& data);
    // Ends the conversation politely and closes the socket.
    void Disconnect();

  private:
    bool Send(const std::string& bytes);
    bool Receive(void* buffer, std::size_t size);

    // Closes the socket when it goes.
    class Descriptor {
      public:
        Descriptor() = default;
        explicit Descriptor(int fd) : m_fd(fd) {}
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        Descriptor& operator=(Descriptor&& other) noexcept;
        int Get() const { return m_fd; }
        explicit operator bool() const { return m_fd >= 0; }

      private:
        int m_fd = -1;
    };

    Descriptor m_socket;
    long m_timeoutSeconds;
};
