// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_position.h"

#include <wx/config.h>

namespace {

const char kPosX[] = "posx";
const char kPosY[] = "posy";
const char kChosenByUser[] = "PositionChosen";

}  // namespace

std::optional<FramePosition> ReadFramePosition(const wxConfigBase& store) {
    long x = 0, y = 0;
    if (!store.Read(kPosX, &x) || !store.Read(kPosY, &y)) return std::nullopt;
    FramePosition position;
    position.at = wxPoint(static_cast<int>(x), static_cast<int>(y));
    // A missing flag is the normal form of false, since WriteFramePosition removes the key in that
    // case.
    if (!store.Read(kChosenByUser, &position.chosenByUser)) position.chosenByUser = false;
    return position;
}

// The flag is changed before the coordinates. HasEntry guards the deletion because DeleteEntry
// returns false for an absent key, which would pass for a failed save.
bool WriteFramePosition(wxConfigBase& store, const FramePosition& position) {
    // Left out rather than written as 0: it is the default.
    const bool chosenSaved =
        position.chosenByUser ? store.Write(kChosenByUser, true)
                              : !store.HasEntry(kChosenByUser) || store.DeleteEntry(kChosenByUser);
    // The chain stops at the first failure, so Flush runs only once both coordinates and the flag
    // are stored.
    return store.Write(kPosX, static_cast<long>(position.at.x)) &&
           store.Write(kPosY, static_cast<long>(position.at.y)) && chosenSaved && store.Flush();
}
