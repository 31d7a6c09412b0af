#include "editors/CompositeRecording.h"

#include "editors/CompositeControls.h"
#include "editors/CompositeIds.h"
#include "editors/MacroRecorder.h"
#include "editors/MacroTab.h"
#include "editors/RecordDelayOption.h"
#include "skin/CPngButton.h"
#include "storage/Localisation.h"

#include <QCheckBox>
#include <QComboBox>

#include <utility>

using namespace CompositeId;

CompositeRecording::CompositeRecording(MacroRecorder& recorder, CompositeControls& controls, MacroTab& tab,
                                       KeyCaptured keyCaptured)
    : m_recorder(recorder), m_controls(controls), m_tab(tab), m_keyCaptured(std::move(keyCaptured)),
      m_languageIndex(CurrentLanguageIndex())
{
    connect(m_controls.Button(kRecord), &CPngButton::clicked, this, &CompositeRecording::Toggle);
    connect(&m_controls.Check(kRecordDelay), &QCheckBox::clicked, this, &CompositeRecording::ToggleDelayOption);
    connect(&m_tab, &MacroTab::RecordingMustStop, this, &CompositeRecording::Stop);
}

void CompositeRecording::Open()
{
    m_recorder.StopRecording();
    ShowRecording(false);
    m_recordDelays = ReadRecordDelayOption();
    // Only normalises what is stored; the option read holds for this opening either way.
    static_cast<void>(WriteRecordDelayOption(m_recordDelays));
    m_controls.Check(kRecordDelay).setChecked(m_recordDelays);
}

void CompositeRecording::Toggle()
{
    if (IsRecording()) {
        Stop();
        return;
    }
    m_recorder.StartRecording({[this](const MacroAction& action) {
                                   // Past the list's 2000 rows further keystrokes are dropped.
                                   static_cast<void>(m_tab.InsertActionRow(action, true));
                               },
                               [this] { return m_recordDelays; }});
    ShowRecording(true);
}

void CompositeRecording::Stop()
{
    if (!IsRecording())
        return;
    m_recorder.StopRecording();
    ShowRecording(false);
}

bool CompositeRecording::IsRecording() const
{
    return m_recorder.IsRecording();
}

void CompositeRecording::SetCapture(bool on)
{
    if (!on) {
        m_recorder.RemoveCapture();
        return;
    }
    Stop();
    m_recorder.InstallCapture({[this] { return m_controls.Check(kKeyboardMode).isChecked(); }, m_keyCaptured});
}

void CompositeRecording::ApplyLanguage(int languageIndex)
{
    m_languageIndex = languageIndex;
    m_controls.Button(kRecord)->setText(
        LoadText(IsRecording() ? u"MACRO_ACTION_STOP_RECORD" : u"A_RECORD", languageIndex));
}

void CompositeRecording::ToggleDelayOption(bool on)
{
    m_recordDelays = on;
    // A store that cannot be written loses the option at the next opening only; there is nothing better
    // to do with it while the user records.
    static_cast<void>(WriteRecordDelayOption(on));
}

// While recording, the current macro must stay the one being recorded into.
void CompositeRecording::ShowRecording(bool recording)
{
    CPngButton& button = *m_controls.Button(kRecord);
    button.setText(LoadText(recording ? u"MACRO_ACTION_STOP_RECORD" : u"MACRO_ACTION_RECORD", m_languageIndex));
    button.SetChecked(recording, true);
    for (int id : {kMacroAdd, kMacroDelete})
        m_controls.Button(id)->setEnabled(!recording);
    m_controls.Combo(kMacroList).setEnabled(!recording);
}
