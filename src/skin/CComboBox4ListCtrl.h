// A drop-down list laid over a list cell for in-place editing; when the user picks an entry it posts
// the message its owner armed it with.
#pragma once

#include <QComboBox>

class CComboBox4ListCtrl : public QComboBox {
    Q_OBJECT
public:
    explicit CComboBox4ListCtrl(QWidget* parent = nullptr);

    void SetNotify(int message, qintptr wParam, qintptr lParam);
    void ClearNotify() { m_armed = false; }

signals:
    // Delivered through the event loop after the user's choice, never from inside it.
    void Notify(int message, qintptr wParam, qintptr lParam);

private:
    void Post();

    bool m_armed = false;
    int m_message = 0;
    qintptr m_wParam = 0;
    qintptr m_lParam = 0;
};
