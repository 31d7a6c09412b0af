// The one application object a ui test program needs: made before its first test, deleted after the last.
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <string>

class QtApplicationEnvironment : public testing::Environment {
public:
    // `programName` is the application's name, as a program's own first argument would give it.
    explicit QtApplicationEnvironment(std::string programName, bool quitOnLastWindowClosed = true)
        : m_name(std::move(programName)), m_quitOnLastWindowClosed(quitOnLastWindowClosed)
    {
    }

    void SetUp() override
    {
        m_argv[0] = m_name.data();
        m_app = new QApplication(m_argc, m_argv);
        QApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
    }
    void TearDown() override { delete m_app; }

private:
    std::string m_name;
    bool m_quitOnLastWindowClosed;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    QApplication* m_app = nullptr;
};
