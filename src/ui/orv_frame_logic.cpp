// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's plain arithmetic and lookups, kept apart from the window so that they can be
// used and tested without a display.
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/region.h>

#include <utility>
#include <vector>

#include "language/translation.h"
#include "orv_frame.h"

namespace {

const struct {
    const char* text;
    FrameCommand command;
} kCommands[] = {
    {"command:close", FrameCommand::Close},
    {"command:back", FrameCommand::Back},
    {"command:forward", FrameCommand::Forward},
    {"command:minimize", FrameCommand::Minimize},
    {"command:settings", FrameCommand::Settings},
    {"command:say", FrameCommand::Say},
    {"command:say-selection", FrameCommand::SaySelection},
};

}  // namespace

FrameCommand ParseFrameCommand(const wxString& target) {
    for (const auto& c : kCommands)
        if (target == c.text) return c.command;
    return FrameCommand::Unknown;
}

wxString FrameCommandLink(FrameCommand command) {
    for (const auto& c : kCommands)
        if (c.command == command) return c.text;
    return wxString();
}

wxString FrameCommandTip(FrameCommand command) {
    switch (command) {
        case FrameCommand::Close:
            return Tr("Затвори");
        case FrameCommand::Back:
            return Tr("Назад");
        case FrameCommand::Forward:
            return Tr("Напред");
        case FrameCommand::Minimize:
            return Tr("Скрий");
        case FrameCommand::Settings:
            return Tr("Настройки");
        case FrameCommand::Say:
            return Tr("Произнеси думата (Ctrl+P)");
        case FrameCommand::SaySelection:
            return Tr("Произнеси избрания превод");
        case FrameCommand::Unknown:
            break;
    }
    return wxString();
}

wxPoint FirstFramePosition(const wxRect& area, const wxSize& frameSize) {
    return wxPoint(area.x + area.width - frameSize.x - 141, area.y + 160);
}

wxRegion FrameShape(const wxImage& picture) {
    if (!picture.IsOk()) return wxRegion();
    const int width = picture.GetWidth(), height = picture.GetHeight();
    if (picture.HasMask()) return wxRegion(wxBitmap(picture));
    if (!picture.HasAlpha()) return wxRegion(0, 0, width, height);
    // Only a picture whose transparent pixels are all fully transparent has an outline; one
    // with partly transparent pixels (soft edges, shadows) stays a rectangle.
    const unsigned char* alpha = picture.GetAlpha();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i)
        if (alpha[i] != 0 && alpha[i] != 255) return wxRegion(0, 0, width, height);
    // Traced row by row, rows of the same runs of opaque pixels taken as one band: going through
    // a mask bitmap took a colour histogram of the whole picture first.
    wxRegion shape;
    std::vector<std::pair<int, int>> band, row;  // runs: first column, width
    int bandTop = 0;
    const auto addBand = [&](int bottom) {
        for (const auto& run : band) shape.Union(run.first, bandTop, run.second, bottom - bandTop);
    };
    for (int y = 0; y < height; ++y) {
        row.clear();
        const unsigned char* line = alpha + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width;) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < width && line[x] != 0) ++x;
            row.emplace_back(first, x - first);
        }
        if (row != band) {
            addBand(y);
            band.swap(row);
            bandTop = y;
        }
    }
    addBand(height);
    return shape;
}
