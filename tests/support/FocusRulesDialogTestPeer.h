// The application rules dialog's line that names a problem with the typed rule, for the tests.
#pragma once

#include "app/FocusRulesDialog.h"

class FocusRulesDialogTestPeer {
public:
    static QLabel& ProblemLine(const FocusRulesDialog& dialog) { return *dialog.m_problem; }
};
