// The private messages that other processes post to the running program's resident window,
// which they find by its title. The program, orvik-msg and the second start of the program all
// read them from here.
#pragma once

#include <cstddef>
#include <cstdint>

// The title by which other processes find the resident window.
extern const char kResidentWindowTitle[];

// The two parameters of a message are a screen point where the message takes one.
enum ResidentMessage : std::uint32_t {
    MSG_SHOW_MAIN = 40001,
    MSG_MINIMIZE_MAIN = 40002,
    MSG_TRANSLATE_CLIPBOARD = 40003,  // placed near the point when both coordinates are > 0
    MSG_CAPTURE_AT = 40004,
    MSG_HISTORY_BACK = 40005,
    MSG_HISTORY_FORWARD = 40006,
    MSG_RESTART = 40008,
    MSG_EXIT = 40009,
};

// Whether a message carries a point.
enum class MessagePoint { None, Optional, Required };

struct ResidentMessageInfo {
    const char* name;  // as orvik-msg takes it on its command line
    ResidentMessage message;
    MessagePoint point;
    const char* help;
};

// Every message the resident window serves, in number order (40007 is not one of them).
extern const ResidentMessageInfo kResidentMessages[];
extern const std::size_t kResidentMessageCount;
