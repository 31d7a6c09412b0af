#include "device/KorvidLibrary.h"

#include <gtest/gtest.h>

// Two broken stand-ins are built beside the tests, each as libKorvid.so in a folder of its own.
TEST(KorvidLibraryTest, LoadSaysWhichPieceIsMissing)
{
    const struct {
        const char* folder;
        KorvidLoadStatus status;
        const char* missing;
    } cases[] = {
        {TESSEL_TEST_LIBS "/no-such-folder", KorvidLoadStatus::LibraryMissing, "libKorvid.so"},
        {TESSEL_TEST_LIBS "/export-missing", KorvidLoadStatus::ExportMissing, "RequestStatusSetFeature"},
        {TESSEL_TEST_LIBS "/init-fails", KorvidLoadStatus::InitFailed, "Init"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const KorvidLoadResult result = LoadKorvid(QString::fromUtf8(c.folder));
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(result.missing.endsWith(QString::fromUtf8(c.missing))) << result.missing.toStdString();
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.api.RequestWriteOne, nullptr);
        EXPECT_TRUE(result.Describe().contains(QString::fromUtf8(c.missing)) ||
                    c.status == KorvidLoadStatus::InitFailed);
    }
}

// The program's own choice goes by the HID settings; what it loads is named by the file it chose.
TEST(KorvidLibraryTest, TheSettingsChooseWhichLibraryIsLoaded)
{
    ::setenv("TX90_HID_IDS", "f7e9:0090", 1);
    EXPECT_EQ(ChosenKorvidLibrary(QStringLiteral(TESSEL_TEST_LIBS)), QLatin1String(kKorvidHidrawLibraryName));
    const KorvidLoadResult missing = LoadKorvid(QStringLiteral(TESSEL_TEST_LIBS "/init-fails"));
    EXPECT_TRUE(missing.missing.endsWith(QLatin1String(kKorvidHidrawLibraryName))) << missing.missing.toStdString();
    ::unsetenv("TX90_HID_IDS");
    EXPECT_EQ(ChosenKorvidLibrary(QStringLiteral(TESSEL_TEST_LIBS)), QLatin1String(kKorvidLibraryName));
}
