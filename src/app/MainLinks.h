// The addresses the window opens: the help page, the skin's link button and its network, Facebook and
// Twitter buttons. Where nothing on the computer can open one, the user is told so instead of the click
// doing nothing.
#pragma once

#include <QString>
#include <QStringView>

class AppShell;
class Prompts;

class MainLinks {
public:
    MainLinks(AppShell& shell, Prompts& prompts, QString mainIni, QString helpDir);

    void Open(const QString& address) const;
    void OpenHelp() const { Open(HelpPage()); }
    // The address the skin gives under [SCREEN] `key`; the help page where it gives none.
    QString Setting(QStringView key) const;
    QString HelpPage() const;

private:
    AppShell& m_shell;
    Prompts& m_prompts;
    QString m_mainIni;
    QString m_helpDir;
};
