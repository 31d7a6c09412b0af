// The macros as the open key editor holds them: private copies of the edit model's records, the one being
// edited, and the running number new macros are named with. They replace the edit model's list only when
// the editor applies.
#pragma once

#include "model/MacroRecord.h"

#include <QString>
#include <QStringView>

#include <vector>

class MacroItems {
public:
    // Copies of the list's records, none of them new, none current.
    void Load(const MacroList& list);
    void Clear();

    const std::vector<MacroRecord>& Records() const { return m_records; }
    int Count() const { return static_cast<int>(m_records.size()); }
    bool Full() const { return Count() >= kMaxMacros; }
    QString Name(int index) const;
    int IndexOfId(int id) const;

    // -1 when there is none.
    int Current() const { return m_current; }
    MacroRecord* CurrentRecord();
    // An index outside the list makes none current.
    void SetCurrent(int index);

    // A new macro at the end, made current: named with `prefix` and the next number of the counter that no
    // macro carries yet (names compared whole, ignoring case). False when the list is full.
    [[nodiscard]] bool Add(const QString& prefix);
    // The text typed into an empty list: a new macro of that name, made current. False when the list is
    // not empty.
    [[nodiscard]] bool CreateNamed(QStringView name);
    void RenameCurrent(QStringView name);
    // The current macro goes; the one before it (the first, when the first went) becomes current.
    void RemoveCurrent();

    // After the editor's apply the new macros are part of the edit model.
    void ClearNewFlags();

private:
    bool NameTaken(const QString& name) const;
    void Append(QStringView name);

    std::vector<MacroRecord> m_records;
    int m_current = -1;
    // Kept from one opening of the editor to the next; restarts when Add finds the list empty.
    int m_nameCounter = 0;
};
