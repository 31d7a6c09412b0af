#include "app/FocusSwitcher.h"

#include "app/ProfilePanel.h"
#include "platform/AppLogging.h"
#include "storage/FormatText.h"
#include "storage/Localisation.h"

#include <QLabel>

namespace {

constexpr QStringView kWaitingText =
    u"Profile %d follows the application in focus once the key changes are applied or dropped.";

}  // namespace

FocusSwitcher::FocusSwitcher(ProfilePanel& profiles, QLabel& statusLine, QObject* parent)
    : QObject(parent), m_profiles(profiles), m_statusLine(statusLine)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleTime);
    // A coarse timer may end up to 5 % early: a focus that moved on at 240 ms would then be followed.
    m_settle.setTimerType(Qt::PreciseTimer);
    connect(&m_settle, &QTimer::timeout, this, &FocusSwitcher::Settled);
    connect(&m_profiles, &ProfilePanel::PendingChangesChanged, this, &FocusSwitcher::RetryWaiting);
    // Any switch but the switcher's own is one made by hand.
    connect(&m_profiles, &ProfilePanel::ProfileShown, this, [this] {
        if (!m_switching)
            DropWaiting();
    });
    ReloadRules();
}

FocusSwitcher::~FocusSwitcher() = default;

void FocusSwitcher::Watch(std::unique_ptr<FocusSource> source)
{
    m_source = std::move(source);
    if (!m_source)
        return;
    connect(m_source.get(), &FocusSource::FocusChanged, this, &FocusSwitcher::FocusReported);
    if (!m_source->Start())
        qCWarning(lcApp) << "the focused window cannot be followed:" << m_source->Problem();
}

void FocusSwitcher::ReloadRules()
{
    const LoadedFocusRules loaded = LoadFocusRules();
    for (const QString& problem : loaded.problems) {
        if (!m_reportedProblems.contains(problem)) {
            m_reportedProblems.insert(problem);
            qCWarning(lcApp).noquote() << "application rules:" << problem;
        }
    }
    m_rules = loaded.rules;
    m_inSettings = loaded.rules;
    qCDebug(lcApp) << "application rules:" << m_rules.rules.size() << "rules, switching" << m_rules.SwitchingOn();
    if (!m_rules.SwitchingOn())
        DropWaiting();
    emit RulesChanged();
}

bool FocusSwitcher::ChangeRules(const FocusRules& rules)
{
    m_rules = rules;
    if (!m_rules.SwitchingOn())
        DropWaiting();
    const bool saved = SaveFocusRules(rules);
    if (saved)
        m_inSettings = rules;
    emit RulesChanged();
    return saved;
}

void FocusSwitcher::CatchUpWithSettings()
{
    if (LoadFocusRules().rules != m_inSettings)
        ReloadRules();
}

void FocusSwitcher::FocusReported(const FocusedWindow& window)
{
    m_reported = window;
    m_settle.start();
}

void FocusSwitcher::Settled()
{
    const std::optional<int> profile = m_rules.ProfileFor(m_reported.appId, m_reported.title);
    const bool sameApplication = m_settled && m_settled->appId == m_reported.appId;
    const bool newFocus = !sameApplication || profile != m_settledProfile;
    // A focus settled while switching was off was never followed: the next one counts as new.
    if (m_rules.SwitchingOn()) {
        m_settled = m_reported;
        m_settledProfile = profile;
    } else {
        m_settled.reset();
    }
    const int wanted = newFocus && m_rules.SwitchingOn() ? profile.value_or(0) : 0;  // 0: no switch
    qCDebug(lcApp).noquote() << "focus settled on" << m_reported.appId << "->"
                             << (wanted != 0 ? QStringLiteral("profile %1").arg(wanted) : QStringLiteral("no switch"));
    // Braced: `emit` is an empty macro, so without them the line after would read as part of the else.
    if (wanted != 0) {
        SwitchOrWait(wanted);
    } else if (newFocus) {
        DropWaiting();  // the focus left the application whose profile was waiting
    }
    emit FocusSettled(m_reported);
}

void FocusSwitcher::SwitchOrWait(int profile)
{
    m_switching = true;
    const bool handedOver = m_profiles.SwitchWithoutQuestions(profile - kFirstRuleProfile);
    m_switching = false;
    if (handedOver) {
        m_waiting.reset();
        SayWaiting(false);
        return;
    }
    m_waiting = profile;
    SayWaiting(true);
}

void FocusSwitcher::RetryWaiting()
{
    if (m_waiting)
        SwitchOrWait(*m_waiting);
}

void FocusSwitcher::ProfileChangedElsewhere()
{
    DropWaiting();
}

void FocusSwitcher::DropWaiting()
{
    if (!m_waiting)
        return;
    m_waiting.reset();
    SayWaiting(false);
}

void FocusSwitcher::SayWaiting(bool waiting)
{
    if (waiting) {
        m_waitingText = FormatText(LoadText(u"FOCUS_SWITCH_WAITING_STATUS", kWaitingText), *m_waiting);
        m_statusLine.setText(m_waitingText);
        m_statusLine.adjustSize();
        m_statusLine.show();
    } else if (!m_waitingText.isEmpty() && m_statusLine.text() == m_waitingText) {
        // Only the switcher's own line goes: the lighting may have said something since.
        m_statusLine.hide();
        m_waitingText.clear();
    }
}
