// SPDX-License-Identifier: GPL-3.0-or-later
// An empty cell of a fixed size, made by the SPACE tag to leave exact gaps in a page.
#pragma once

#include <wx/html/htmlcell.h>

class OrvSpaceCell : public wxHtmlCell {
  public:
    OrvSpaceCell(int width, int height) {
        m_Width = width;
        m_Height = height;
    }
};
