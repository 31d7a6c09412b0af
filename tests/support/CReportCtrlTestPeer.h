// A list's edit box, row count by state and cell colours, for the tests.
#pragma once

#include "skin/CReportCtrl.h"

class CReportCtrlTestPeer {
public:
    static QLineEdit* EditBox(const CReportCtrl& list) { return list.m_edit; }
    // Passes the flags through unchanged; with none given the count uses CReportCtrl::kAny, so a
    // test narrows the count only by naming flags.
    static int GetItemCount(const CReportCtrl& list, unsigned flags = CReportCtrl::kAny)
    {
        return list.GetItemCount(flags);
    }
    // Forwards redraw as given, so a test can change a cell's background without asking the list
    // to repaint.
    static void SetItemBkColour(CReportCtrl& list, int row, int column, ColourRef colour, bool redraw)
    {
        list.SetItemBkColour(row, column, colour, redraw);
    }
    static QColor ItemTextColour(const CReportCtrl& list, int row, int column)
    {
        return list.ItemTextColour(row, column);
    }
    static QColor ItemBkColour(const CReportCtrl& list, int row, int column) { return list.ItemBkColour(row, column); }
};
