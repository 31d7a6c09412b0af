// What the synchronisation tests share: the language texts they expect to see, and a few records.
#pragma once

#include "storage/Localisation.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline constexpr int kSlotA = 0x1E;
inline constexpr int kSlotB = 0x30;
inline constexpr int kSlotF1 = 0x3B;
inline constexpr int kIndexA = 64;  // A's position in the keyboard's tables

// Writes a language file of short texts into `dir` and makes it the language folder.
inline void UseTestLanguage(const QTemporaryDir& dir)
{
    QFile file(dir.filePath("Lang0409.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[TEXT]\r\n"
               "MAIN_DEFAULT_MATRIX_PROMPT=no default table\r\n"
               "EXTRA_MACRO_TOO_LONG=too long\r\n"
               "EXTRA_PROFILE_SPACE_TIGHT=tight\r\n"
               "PROFILE_FORMAT_ERROR=bad header: %s\r\n"
               "MAIN_PROMPT_INPORT=import failed\r\n"
               "PROFILE_SELECT_PROMPT=apply first?\r\n"
               "PROFILE_SEELCT_PROMPT2=close the editor\r\n");
    file.close();
    SetLanguageFolder(dir.path());
}
