#include "CComboBox4ListCtrl.h"

CComboBox4ListCtrl::CComboBox4ListCtrl(QWidget* parent) : QComboBox(parent)
{
    // Only the user's choices count; selections the program makes do not notify.
    connect(this, &QComboBox::activated, this, &CComboBox4ListCtrl::Post);
}

void CComboBox4ListCtrl::SetNotify(int message, qintptr wParam, qintptr lParam)
{
    m_armed = true;
    m_message = message;
    m_wParam = wParam;
    m_lParam = lParam;
}

void CComboBox4ListCtrl::Post()
{
    if (!m_armed)
        return;
    QMetaObject::invokeMethod(
        this, [this, message = m_message, w = m_wParam, l = m_lParam] { emit Notify(message, w, l); },
        Qt::QueuedConnection);
}
