// The main window's keys, whichever of its controls has the focus: Enter and Escape never confirm or close
// the window, the arrow keys never change the lighting mode in its list, and F1 opens the help page.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class MainKeyFilter : public QObject {
public:
    // Filters the application's keys for as long as it lives. `modeList` may give nullptr.
    MainKeyFilter(const QWidget& window, std::function<const QWidget*()> modeList, std::function<void()> openHelp);
    ~MainKeyFilter() override;
    MainKeyFilter(const MainKeyFilter&) = delete;
    MainKeyFilter& operator=(const MainKeyFilter&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QWidget& m_window;
    std::function<const QWidget*()> m_modeList;
    std::function<void()> m_openHelp;
};
