/*
 * Forwards a skinned dialog's INI reads and writes to the file at m_path, and cuts read values to
 * MaxValueChars.
 */
#include "storage/CIniFile.h"

#include "storage/IniFile.h"

QString CIniFile::GetString(QStringView section, QStringView key, const QString& defaultValue) const
{
    return ReadIniString(m_path, section, key, defaultValue, MaxValueChars);
}

bool CIniFile::WriteString(QStringView section, QStringView key, const QString& value) const
{
    return WriteIniString(m_path, section, key, value);
}
