// A stand-in for a starting copy of the program: connects to a command socket, sends one
// execute request and reports the outcome. Usage: ipc_client SOCKET TOPIC TEXT
// Exit status: 0 sent, 1 not sent, 2 no connection (or topic refused), 64 usage.
#include <wx/init.h>
#include <wx/ipc.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ipc_client SOCKET TOPIC TEXT\n");
        return 64;
    }
    wxInitializer init;
    if (!init.IsOk()) return 70;
    wxClient client;
    std::unique_ptr<wxConnectionBase> connection(client.MakeConnection(
        "localhost", wxString::FromUTF8(argv[1]), wxString::FromUTF8(argv[2])));
    if (!connection) return 2;
    // As the program sends it: wide characters, no terminating NUL; an empty text as one NUL,
    // since the server cannot take a request of no bytes.
    const wxString text = wxString::FromUTF8(argv[3]);
    const size_t size = text.empty() ? sizeof(wchar_t) : text.length() * sizeof(wchar_t);
    const bool accepted = connection->Execute(text.wc_str(), size, wxIPC_UNICODETEXT);
    connection->Disconnect();
    return accepted ? 0 : 1;
}
