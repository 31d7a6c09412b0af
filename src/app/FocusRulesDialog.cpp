/*
 * Builds the skinned dialog that edits the application rules. The constructor creates and names
 * the controls and buttons, and OnInitDialog places them from the skin's ini file and fills them
 * from the switcher. The buttons change only the list until Keep hands Shown() to the switcher.
 * m_filledFrom holds the rules the list was filled from. RulesChangedElsewhere and Keep compare it
 * with the list and with the switcher's current rules, which tells an outside change apart from
 * the dialog's own edits. Each row keeps its profile number as item data and shows it as text in
 * the profile column.
 */
#include "app/FocusRulesDialog.h"

#include "app/FocusSwitcher.h"
#include "platform/AppShell.h"
#include "platform/Prompts.h"
#include "skin/CPngButton.h"
#include "skin/CReportCtrl.h"
#include "skin/FocusLayoutKeys.h"
#include "skin/SkinPlacement.h"
#include "storage/FormatText.h"
#include "storage/Localisation.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// The order the list's columns are created in. Shown, MoveRule and AppendRule read and write cells
// by these indices.
constexpr int kMatchColumn = 0;
constexpr int kTitleColumn = 1;
constexpr int kProfileColumn = 2;

// The one text a profile number is shown with, in both combo boxes and in the list's profile
// column.
QString ProfileItem(int profile)
{
    return FormatText(LoadText(u"FOCUS_PROFILE_ITEM", u"Profile %d"), profile);
}

// The parts of the rules the list shows; whether switching is on is the tray's, and the dialog keeps it as
// the switcher has it.
bool ListsTheSame(const FocusRules& one, const FocusRules& other)
{
    return one.rules == other.rules && one.noMatchProfile == other.noMatchProfile;
}

}  // namespace

FocusRulesDialog::FocusRulesDialog(QWidget* parent, const AppPaths& paths, Prompts& prompts, AppShell& shell,
                                   FocusSwitcher& switcher)
    : CBaseDialog(parent, paths.SkinDir + QStringLiteral("Focus.ini"), paths.SkinDir), m_paths(paths),
      m_prompts(prompts), m_shell(shell), m_switcher(switcher), m_list(new CReportCtrl(this)),
      m_match(new QComboBox(this)), m_title(new QLineEdit(this)), m_profile(new QComboBox(this)),
      m_noMatchText(new QLabel(this)), m_noMatch(new QComboBox(this)), m_problem(new QLabel(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Each control is named by its numeric id. OnInitDialog finds non-button controls by that name
    // with findChild and places them under the matching layout key.
    const std::pair<QWidget*, int> named[] = {{m_list, FocusId::kList},
                                              {m_match, FocusId::kMatch},
                                              {m_title, FocusId::kTitle},
                                              {m_profile, FocusId::kProfile},
                                              {m_noMatchText, FocusId::kNoMatchText},
                                              {m_noMatch, FocusId::kNoMatch},
                                              {m_problem, FocusId::kProblem}};
    for (const auto& [control, id] : named)
        control->setObjectName(QString::number(id));
    // Headers are created empty and get their text in ApplyLanguage, which needs the columns to
    // exist already.
    m_list->InsertColumn(kMatchColumn, QString(), CReportCtrl::kFormatLeft, 220);
    m_list->InsertColumn(kTitleColumn, QString(), CReportCtrl::kFormatLeft, 200);
    m_list->InsertColumn(kProfileColumn, QString(), CReportCtrl::kFormatLeft, 90);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->SetGridLines(true);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &FocusRulesDialog::SelectionMoved);
    m_match->setEditable(true);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #FF6400;"));
    m_noMatchText->setStyleSheet(QStringLiteral("color: #FFFFFF;"));
    for (int profile = kFirstRuleProfile; profile <= kLastRuleProfile; ++profile)
        m_profile->addItem(QString(), profile);
    // The no-match box gets a first entry with no item data, which Shown reads as no profile. The
    // profile entries follow with their numbers as data.
    m_noMatch->addItem(QString());
    for (int profile = kFirstRuleProfile; profile <= kLastRuleProfile; ++profile)
        m_noMatch->addItem(QString(), profile);
    // activated fires only on a choice made by the user, not on setCurrentIndex. So when
    // SelectionMoved syncs the box to a row, the row's profile is not rewritten.
    connect(m_profile, &QComboBox::activated, this, &FocusRulesDialog::ProfileChosen);
    connect(&m_switcher, &FocusSwitcher::RulesChanged, this, &FocusRulesDialog::RulesChangedElsewhere);

    MakeButton(FocusId::kAdd, [this] { AddRule(); });
    MakeButton(FocusId::kRemove, [this] { RemoveRule(); });
    // Up and Down are steps of -1 and +1 rows for MoveRule.
    MakeButton(FocusId::kUp, [this] { MoveRule(-1); });
    MakeButton(FocusId::kDown, [this] { MoveRule(1); });
    MakeButton(FocusId::kOk, [this] { Keep(); });
    MakeButton(FocusId::kCancel, [this] { reject(); });
}

void FocusRulesDialog::MakeButton(int id, std::function<void()> action)
{
    auto* button = new CPngButton(this);
    button->setObjectName(QString::number(id));
    // The dialog is the connection's context, so the action is disconnected when the dialog is
    // destroyed.
    connect(button, &CPngButton::clicked, this, std::move(action));
    m_buttons.emplace(id, button);
}

CPngButton* FocusRulesDialog::Button(int id) const
{
    const auto found = m_buttons.find(id);
    // nullptr for any id that MakeButton did not create. OnInitDialog uses this to tell buttons
    // apart from other layout entries.
    return found == m_buttons.end() ? nullptr : found->second;
}

void FocusRulesDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The skin sheets are loaded only on the first call, sized to the dialog as it is then. Later
    // calls reuse them.
    if (!m_sheetsLoaded) {
        m_sheetsLoaded = true;
        m_normal = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/Focus_normal.jpg")), size());
        m_hover = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/Focus_over.jpg")), size());
        m_down = MakeSkinSheet(LoadImageFile(m_paths.ExeDir, QStringLiteral("Skins/Focus_down.jpg")), size());
    }
    for (const LayoutKey& key : kFocusLayoutKeys) {
        const QString name = LayoutKeyName(key.key);
        if (CPngButton* button = Button(key.controlId)) {
            PlaceImageButton(*button, IniPath(), u"BUTTONINFO", name,
                             {.normal = &m_normal,
                              .hover = &m_hover,
                              .pressed = &m_down,
                              .disabled = &m_down,
                              .checked = &m_normal});
        } else if (key.placement == Placement::Control) {
            if (QWidget* control = findChild<QWidget*>(QString::number(key.controlId)))
                PlaceControl(*control, IniPath(), u"BUTTONINFO", name);
        }
    }
    // Each call refills the list and the window choices from the switcher, so list edits left from
    // an earlier cancel are replaced.
    ApplyLanguage();
    FillFromSwitcher();
    FillOpenWindows();
}

void FocusRulesDialog::ApplyLanguage()
{
    setWindowTitle(LoadText(u"FOCUS_DIALOG_CAPTION", u"Application profiles"));
    m_list->horizontalHeaderItem(kMatchColumn)->setText(LoadText(u"FOCUS_LIST_APPLICATION", u"Application"));
    m_list->horizontalHeaderItem(kTitleColumn)->setText(LoadText(u"FOCUS_LIST_TITLE", u"Title"));
    m_list->horizontalHeaderItem(kProfileColumn)->setText(LoadText(u"FOCUS_LIST_PROFILE", u"Profile"));
    m_match->lineEdit()->setPlaceholderText(LoadText(u"FOCUS_MATCH_HINT", u"Application (* and ? allowed)"));
    m_title->setPlaceholderText(LoadText(u"FOCUS_TITLE_HINT", u"Title (optional)"));
    // Texts are set from each entry's item data, so the entries keep their numbers in any
    // language.
    for (int i = 0; i < m_profile->count(); ++i)
        m_profile->setItemText(i, ProfileItem(m_profile->itemData(i).toInt()));
    m_noMatch->setItemText(0, LoadText(u"FOCUS_NO_MATCH_LEAVE", u"Leave as is"));
    // Starts at 1 because entry 0 is the no-data entry given its own text above.
    for (int i = 1; i < m_noMatch->count(); ++i)
        m_noMatch->setItemText(i, ProfileItem(m_noMatch->itemData(i).toInt()));
    m_noMatchText->setText(LoadText(u"FOCUS_NO_MATCH_TEXT", u"When no rule matches:"));
}

void FocusRulesDialog::FillFromSwitcher()
{
    const FocusRules& rules = m_switcher.Rules();
    // Taken before the list is touched. It is the base that later edits and outside changes are
    // compared against.
    m_filledFrom = rules;
    m_list->DeleteAllItems();
    for (const FocusRule& rule : rules.rules)
        AppendRule(rule);
    // With no no-match profile, entry 0 is chosen. A profile absent from the box makes findData
    // return -1, which clears the selection, and Shown then also reads no profile.
    m_noMatch->setCurrentIndex(rules.noMatchProfile ? m_noMatch->findData(*rules.noMatchProfile) : 0);
    const FocusSource* source = m_switcher.Source();
    if (source == nullptr)
        m_problem->setText(LoadText(u"FOCUS_NO_WATCHER", u"This desktop offers no way to know the focused window."));
    else
        m_problem->setText(source->Problem());
}

void FocusRulesDialog::RulesChangedElsewhere()
{
    const FocusRules& now = m_switcher.Rules();
    // While the dialog is hidden, or while the switcher still has the rules the list was filled
    // from, there is nothing to reconcile.
    if (!isVisible() || ListsTheSame(now, m_filledFrom))
        return;
    if (ListsTheSame(Shown(), now)) {  // the list came to the same rules (this dialog's own OK, say)
        m_filledFrom = now;
        return;
    }
    if (ListsTheSame(Shown(), m_filledFrom)) {  // nothing edited here that the new rules would hide
        FillFromSwitcher();
        return;
    }
    // Both the list and the switcher have moved away from m_filledFrom, so the list is left as
    // edited and only a notice is shown. Keep asks about the difference when OK is pressed.
    m_problem->setText(LoadText(u"FOCUS_CHANGED_ELSEWHERE",
                                u"Another program (tesselctl) changed the rules while this window was open. OK asks "
                                u"whether this list replaces them."));
}

void FocusRulesDialog::FillOpenWindows()
{
    // clear() also empties the editable box's text, so the typed text is saved here and put back
    // after the refill.
    const QString typed = m_match->currentText();
    m_match->clear();
    if (const FocusSource* source = m_switcher.Source()) {
        for (const FocusedWindow& window : source->OpenWindows()) {
            // One entry per application id, with its first window's title as data. Later windows
            // of the same application are skipped.
            if (m_match->findText(window.appId) < 0)
                m_match->addItem(window.appId, window.title);
        }
    }
    m_match->setCurrentText(typed);
}

void FocusRulesDialog::AppendRule(const FocusRule& rule)
{
    // The profile is stored both as item data and as text. Shown, MoveRule and SelectionMoved read
    // the data, not the text.
    const int row = m_list->InsertItem(m_list->rowCount(), rule.match);
    m_list->SetItemText(row, kTitleColumn, rule.title);
    m_list->SetItemText(row, kProfileColumn, ProfileItem(rule.profile));
    m_list->SetItemData(row, rule.profile);
}

FocusRules FocusRulesDialog::Shown() const
{
    // Starts from the switcher's rules, so fields the list does not show, such as whether
    // switching is on, keep the switcher's value. Only the rule list and the no-match profile come
    // from the dialog.
    FocusRules rules = m_switcher.Rules();
    rules.rules.clear();
    for (int row = 0; row < m_list->rowCount(); ++row) {
        rules.rules.append({m_list->GetItemText(row, kMatchColumn), m_list->GetItemText(row, kTitleColumn),
                            int(m_list->GetItemData(row))});
    }
    const QVariant noMatch = m_noMatch->currentData();
    // Entry 0 or no selection gives an invalid QVariant, which becomes no no-match profile.
    rules.noMatchProfile = noMatch.isValid() ? std::optional<int>(noMatch.toInt()) : std::nullopt;
    return rules;
}

void FocusRulesDialog::AddRule()
{
    const QString match = m_match->currentText().trimmed();
    const QString title = m_title->text().trimmed();
    // An empty application adds nothing and shows no message. The title goes through the same
    // pattern check whether it is empty or not.
    if (match.isEmpty())
        return;
    for (const QString& pattern : {match, title}) {
        if (!IsUsablePattern(pattern)) {
            m_problem->setText(
                FormatText(LoadText(u"FOCUS_BAD_PATTERN", u"The pattern \"%s\" cannot be used."), pattern));
            return;
        }
    }
    // The new rule goes last, so it is tried after every existing rule. It takes the profile box's
    // current choice, is selected, and the inputs are emptied for the next one.
    AppendRule({match, title, m_profile->currentData().toInt()});
    m_list->selectRow(m_list->rowCount() - 1);
    m_match->setCurrentText(QString());
    m_title->clear();
}

void FocusRulesDialog::RemoveRule()
{
    // Searching from -1 gives the first selected row, or -1 when none is selected. With single
    // selection that row is the only one.
    const int row = m_list->GetNextItem(CReportCtrl::kSelected, -1);
    if (row >= 0)
        m_list->DeleteItem(row, true);
}

void FocusRulesDialog::MoveRule(int step)
{
    const int row = m_list->GetNextItem(CReportCtrl::kSelected, -1);
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_list->rowCount())
        return;
    const FocusRule moved{m_list->GetItemText(row, kMatchColumn), m_list->GetItemText(row, kTitleColumn),
                          int(m_list->GetItemData(row))};
    // Deleting first lets the target index be used as it is. With five rows, moving row 3 down
    // deletes it, leaving four, and inserting at 4 puts it last, after the row that was below it.
    m_list->DeleteItem(row, false);
    const int inserted = m_list->InsertItem(target, moved.match);
    m_list->SetItemText(inserted, kTitleColumn, moved.title);
    m_list->SetItemText(inserted, kProfileColumn, ProfileItem(moved.profile));
    m_list->SetItemData(inserted, moved.profile);
    m_list->selectRow(inserted);
}

// The profile box shows the selected rule's profile, and a choice there is that rule's new profile.
void FocusRulesDialog::SelectionMoved()
{
    const int row = m_list->GetNextItem(CReportCtrl::kSelected, -1);
    if (row >= 0)
        m_profile->setCurrentIndex(m_profile->findData(int(m_list->GetItemData(row))));
}

void FocusRulesDialog::ProfileChosen()
{
    const int row = m_list->GetNextItem(CReportCtrl::kSelected, -1);
    if (row < 0)
        return;
    const int profile = m_profile->currentData().toInt();
    m_list->SetItemData(row, profile);
    m_list->SetItemText(row, kProfileColumn, ProfileItem(profile));
}

void FocusRulesDialog::Keep()
{
    // Settings are read again first, so a change whose notice is still on its way counts in the
    // comparison below.
    m_switcher.CatchUpWithSettings();
    // While the switcher's rules differ from those the list was filled from, someone else has
    // changed them. Each Yes makes the rules asked about the new base and checks again, so the
    // write happens only once no unseen change is left.
    while (!ListsTheSame(m_switcher.Rules(), m_filledFrom)) {
        const FocusRules askedAbout = m_switcher.Rules();
        const QString question = LoadText(
            u"FOCUS_REPLACE_CHANGED_PROMPT",
            u"Another program (tesselctl) changed the rules while this window was open. Replace them with the list "
            u"shown here? Yes replaces them; No drops the changes made here and shows the new rules.");
        if (!m_prompts.AskYesNo(question, windowTitle())) {
            // No drops the dialog's edits, shows the switcher's rules, and leaves the dialog open.
            FillFromSwitcher();
            return;
        }
        // The question's own event loop may have taken in yet another change, which the answer did not see.
        m_filledFrom = askedAbout;
        m_switcher.CatchUpWithSettings();
    }
    if (!m_switcher.ChangeRules(Shown())) {
        // The switcher uses the rules even when saving fails. The dialog stays open with the
        // message, so OK can be pressed again.
        m_problem->setText(LoadText(u"FOCUS_SAVE_FAILED", u"The rules could not be written to the settings."));
        return;
    }
    accept();
}

void FocusRulesDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the help folder's index page. Every other key goes to the base dialog.
    if (event->key() == Qt::Key_F1) {
        m_shell.OpenDocument(QDir(m_paths.HelpDir).filePath(QStringLiteral("index.html")));
        return;
    }
    CBaseDialog::keyPressEvent(event);
}
