// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the selection and the clipboard of Wayland programs, which an X11 program cannot see:
// a Wayland client of this program's own that binds the compositor's data-control interface
// (ext_data_control_manager_v1, else zwlr_data_control_manager_v1 at version 2, the first with
// the primary selection). Its connection is watched from the GLib main loop, so events arrive
// on the GUI thread in order with the toolkit's own. Reads need no surface and move no focus.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class DataControl {
  public:
    enum class Selection { Clipboard, Primary };
    enum class Result {
        Read,      // the text in UTF-8: the whole, or of a longer one its first maxBytes bytes
        Empty,     // nobody holds that selection
        NoText,    // its owner offers no text (pictures only, say)
        Secret,    // its owner marks it secret, as password managers do
        NoAnswer,  // the owner did not send in time, or the transfer failed
    };
    using ChangeHandler = std::function<void(Selection which)>;

    // Connects to the compositor of WAYLAND_DISPLAY and binds its data-control interface; null
    // when there is no compositor or it offers none. Call on the GUI thread.
    static std::unique_ptr<DataControl> Connect();
    // True when a compositor answers at WAYLAND_DISPLAY.
    static bool CompositorReachable();
    ~DataControl();
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    // "ext_data_control_manager_v1" or "zwlr_data_control_manager_v1".
    const char* ProtocolName() const;
    // The selection's current text, taking at most maxBytes from its owner and waiting for it
    // at most timeoutMs. GUI thread.
    Result Read(Selection which, std::string& utf8, std::size_t maxBytes, unsigned timeoutMs);
    // True when that selection's owner marks it secret. GUI thread.
    bool MarkedSecret(Selection which);
    // Called on the GUI thread, from the main loop, after someone sets the selection or the
    // clipboard (not for the state found on connecting); changes in quick succession may come
    // as one call. Empty to stop.
    void SetChangeHandler(ChangeHandler onChange);

    struct State;

  private:
    explicit DataControl(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};
