/*
 * Fills the tabbed report window from the meeting database and exports the page shown as XLSX, CSV
 * or PDF. Everything is indexed by page number: the option button, the list, the selector and its
 * serials, and the kind of sealed results. Notify turns user choices into page switches and
 * refills, while HandleCustomMessage does the same for data changes announced by the program.
 * Selectors are rebuilt before the detail lists, because those lists load whatever item and
 * earlier run the selector holds. An export reads the list control back, so the file holds the
 * rows on the page, and the seal note and seal file follow the same selection.
 */
#include "report/CReportCount.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>
#include <QTimeZone>
#include <QUrl>
#include <tuple>

#include "app/ExportFileChoice.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "app/controls/CListTextElementExUI.h"
#include "comm/WindowMessages.h"
#include "data/CDataCommProcess.h"
#include "data/CEarlierRuns.h"
#include "report/ReportSeal.h"
#include <QFile>
#include <cstdio>
#include "data/CMeetDatabase.h"
#include "data/CentralModel.h"
#include "meeting/SeatText.h"
#include "meeting/WaitCursor.h"
#include "report/CListSearch.h"
#include "report/CMinutesPage.h"
#include "report/ListTable.h"
#include "report/ReportRows.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CListUI.h"

using namespace reportrows;

namespace {

// By page.
const char* const kOptions[CReportCount::kPageCount] = {
    "opt_reportcount_day_info",       "opt_reportcount_agenda_info", "opt_reportcount_unit_info",
    "opt_reportcount_sign_all",       "opt_reportcount_sign_result", "opt_reportcount_vote_all",
    "opt_reportcount_vote_result",    "opt_reportcount_nosign_all",  "opt_reportcount_speakers",
    "opt_reportcount_speaker_totals", "opt_reportcount_minutes"};
// Indexed by page number like kOptions, so both arrays must keep the order of the page constants.
// A shifted entry would fill one page's list with another page's rows.
const char* const kLists[CReportCount::kPageCount] = {"lst_meet",
                                                      "lst_vote_info",
                                                      "lst_member",
                                                      "lst_sign_detail",
                                                      "lst_sign_result",
                                                      "lst_vote_detail",
                                                      "lst_vote_result",
                                                      "lst_nosign",
                                                      "lst_speakers",
                                                      "lst_speaker_totals",
                                                      ""};  // the minutes page has no list
// Models of the central unit that run sign-in and votes.
const char* const kExportPrefix = "btn_report";

// The opener lives in a function-local static, created on first use and shared by all instances of
// the window. Returning a reference lets SetFileOpener replace it in place.
CReportCount::FileOpener& Opener() {
  static CReportCount::FileOpener opener = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  };
  return opener;
}

// A file name from a caption: no folder separators or characters other systems refuse.
QString FileNameOf(const QString& caption) {
  QString name;
  // Each refused character becomes one underscore, so "Votes: 3/4" gives "Votes_ 3_4". Control
  // characters are replaced before the trim, so a trailing tab ends up as an underscore and is not
  // cut off.
  for (QChar c : caption)
    name += QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20 ? QChar(u'_') : c;
  name = name.trimmed();
  // A caption that is empty or only blanks still needs a base name, or the proposed file would
  // consist of its suffix alone.
  return name.isEmpty() ? QStringLiteral("report") : name;
}

// The stored UTC time of a replaced result in local time, to the minute; as stored when unreadable.
QString LocalMinute(const std::string& utc) {
  const QString text = QString::fromStdString(utc);
  QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!at.isValid()) return text;
  // Parsing yields a local time; setTimeZone keeps the clock reading and relabels it as UTC, and
  // only toLocalTime then shifts it. On a machine at UTC+8, "2024-05-01 09:30:45" becomes
  // "2024-05-01 17:30"; the seconds are dropped, not rounded.
  at.setTimeZone(QTimeZone::utc());
  return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The entry of this item and earlier run, else the item's own entry, else -1.
qsizetype EntryOf(const QStringList& serials, const std::vector<int64_t>& runs,
                  const QString& serial, int64_t run) {
  // Both parts must match, since an item appears once for itself and once per earlier run under
  // the same serial. The two containers must be equally long.
  for (qsizetype i = 0; i < serials.size(); ++i)
    if (serials[i] == serial && runs[size_t(i)] == run) return i;
  // indexOf returns the first entry with this serial. AddEarlierRuns puts the item itself ahead of
  // its runs, so this is the item's current result.
  return serials.indexOf(serial);
}

}  // namespace

void CReportCount::SetFileOpener(FileOpener opener) {
  // An empty function restores the desktop's default opener, so Opener() holds something callable
  // after this.
  Opener() = opener ? std::move(opener) : [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  };
}

ZEL_BEGIN_NOTIFY_MAP(CReportCount, CWorkWindow)
ZEL_NOTIFY_TYPE_HANDLER("click", OnClick)
ZEL_END_NOTIFY_MAP()

CReportCount::CReportCount() : CWorkWindow(QStringLiteral("ReportCount.xml")) {}

// Defined here rather than inline because deleting the page behind minutes_ needs the complete
// CMinutesPage type, which this file includes.
CReportCount::~CReportCount() = default;

QString CReportCount::Text(const char* key) const { return GetText(QString::fromLatin1(key)); }

// Gives the caption of a page as its option button shows it, or an empty string for a page out of
// range or a skin without that button. The page heading, the export caption and the proposed file
// name all come from here.
QString CReportCount::OptionText(int page) const {
  if (page < 0 || page >= kPageCount) return {};
  CControlUI* option = FindControl(QString::fromLatin1(kOptions[page]));
  return option ? option->GetText() : QString();
}

// --- Opening --------------------------------------------------------------------------------

void CReportCount::Notify(TNotifyUI& msg) {
  // The inited_ test makes setup run once, even if the window system sends "windowinit" again.
  if (msg.sType == QLatin1String("windowinit") && !inited_) {
    OnInit();
  } else if (msg.sType == QLatin1String("selectchanged")) {
    for (int page = 0; page < kPageCount; ++page) {
      if (msg.sSenderName != QLatin1String(kOptions[page])) continue;
      auto* option = dynamic_cast<COptionUI*>(msg.pSender);
      if (option && option->IsSelected()) ShowPage(page);
      // Returns for a deselected button as well: a switch can report both the old and the new
      // option, and only the selected one may change the page.
      return;
    }
  } else if (minutes_ && minutes_->OnNotify(msg.sType, msg.pSender, msg.sSenderName)) {
    return;
  } else if (msg.sType == QLatin1String("itemselect") && !filling_) {
    if (msg.pSender == signDetailCob_ || msg.pSender == signNoCob_ || msg.pSender == voteCob_) {
      if (msg.pSender == voteCob_)
        FillVoteDetail(true);
      else
        FillSignDetail(msg.pSender == signNoCob_);
      // The seal note depends on the chosen item and run, so it is renewed after the detail list.
      return UpdateSealNote();
    }
    if (msg.pSender == speakersCob_) return FillSpeakers(kPageSpeakers);
    if (msg.pSender == speakerTotalsCob_) return FillSpeakers(kPageSpeakerTotals);
  }
  CWorkWindow::Notify(msg);
}

void CReportCount::OnInit() {
  // Set before the frame is checked: without a main frame the window stays empty and setup is not
  // tried again.
  inited_ = true;
  if (GetMainFrame() == nullptr) return;
  ApplyModel();
  tabs_ = FindControl<CTabLayoutUI>(QStringLiteral("hallswitch"));
  // Lists and selectors are looked up before anything is filled, and a control the skin lacks
  // leaves a null pointer that the fill methods skip.
  for (int page = 0; page < kPageCount; ++page)
    lists_[page] = FindControl<CListUI>(QString::fromLatin1(kLists[page]));
  signDetailCob_ = FindControl<CComboUI>(QStringLiteral("cob_sign_detail"));
  signNoCob_ = FindControl<CComboUI>(QStringLiteral("cob_sign_no"));
  voteCob_ = FindControl<CComboUI>(QStringLiteral("cob_vote_detail"));
  speakersCob_ = FindControl<CComboUI>(QStringLiteral("cob_speakers"));
  speakerTotalsCob_ = FindControl<CComboUI>(QStringLiteral("cob_speaker_totals"));
  if (auto* edit = FindControl<CEditUI>(QStringLiteral("edt_report_search")))
    search_ = new CListSearch(edit, lists_[kPageMeet]);  // owned by the field
  // The callback asks Opener() at each call instead of copying the function, so an opener set
  // later through SetFileOpener also serves the minutes page.
  minutes_ = std::make_unique<CMinutesPage>(*this, *GetMainFrame(),
                                            [](const QString& path) { return Opener()(path); });
  minutes_->Init();
  // Filled before the first page is shown, since ShowPage works out the seal note from the
  // selectors and the seal report.
  FillAll();
  ShowPage(kPageMeet);
}

void CReportCount::ApplyModel() {
  // Models without sign-in and votes offer the schedule and the members only; the option strip
  // is a box layout, so the hidden buttons leave no gaps.
  const uint8_t model = GetMainFrame()->Npar().U8(NparOffsets::kModel);
  // Only the option buttons are hidden below; the lists behind them are still filled, so the fill
  // methods need no case for the model.
  if (zelmodel::HasSignInAndVoting(model)) return;
  for (int page : {kPageVoteInfo, kPageSignDetail, kPageSignResult, kPageVoteDetail,
                   kPageVoteResult, kPageNoSign})
    if (CControlUI* option = FindControl(QString::fromLatin1(kOptions[page])))
      option->SetVisible(false);
}

// Rebuilds every page's data. The seal check comes first because the note at the end reads its
// report, and each selector comes before the detail lists that load its chosen entry.
void CReportCount::FillAll() {
  if (GetMainFrame() == nullptr) return;
  WaitCursor wait;
  // Every stored result against its seal, afresh whenever the window fills.
  GetMainFrame()->Database().Seals().Check();
  FillSignSelectors();
  FillVoteSelector();
  FillMembers();
  FillVoteInfo();
  FillSignResults();
  FillMeetings();
  FillSignDetail(false);
  FillSignDetail(true);
  FillVoteDetail(false);
  FillVoteResults();
  FillSpeakerSelectors();
  FillSpeakers(kPageSpeakers);
  FillSpeakers(kPageSpeakerTotals);
  UpdateSealNote();
}

namespace {

// Which sealed results a page shows.
reportseal::Shows SealedResultsOf(int page) {
  // Detail pages show one item and therefore one sealed result, the result pages show all of their
  // kind, and the rest show none. The seal note and the export both rely on this mapping, so a new
  // page with sealed results must be added here.
  switch (page) {
    case CReportCount::kPageSignDetail:
    case CReportCount::kPageNoSign:
      return reportseal::Shows::OneSignIn;
    case CReportCount::kPageSignResult:
      return reportseal::Shows::AllSignIns;
    case CReportCount::kPageVoteDetail:
      return reportseal::Shows::OneVote;
    case CReportCount::kPageVoteResult:
      return reportseal::Shows::AllVotes;
    default:
      return reportseal::Shows::Nothing;
  }
}

}  // namespace

// --- Pages ----------------------------------------------------------------------------------

int CReportCount::CurrentPage() const { return tabs_ ? tabs_->GetCurSel() : kPageMeet; }

// Brings tab, option button, heading, search field and export buttons to the same page. It is
// called from Notify and directly, so each part is set whether or not the user clicked the option.
// A page out of range changes nothing.
void CReportCount::ShowPage(int page) {
  if (page < 0 || page >= kPageCount) return;
  if (tabs_) tabs_->SelectItem(page);
  // The button is selected only if it isn't already. Notify answers a selected option by calling
  // this method, and without the test the two could call each other in turn.
  if (auto* option = FindControl<COptionUI>(QString::fromLatin1(kOptions[page]));
      option && !option->IsSelected())
    option->Selected(true);
  if (CControlUI* caption = FindControl(QStringLiteral("lbl_reportcount_caption")))
    caption->SetText(OptionText(page));
  // One field searches the page shown; another page starts unfiltered.
  if (search_ && search_->List() != lists_[page]) {
    // The text is cleared while the search still refers to the old list, and only then is the new
    // list attached, so the old filter text is not carried over.
    if (search_->Edit()) search_->Edit()->clear();
    search_->SetList(lists_[page]);
  }
  // The list's search and exports have nothing to do on the minutes page, which writes its own.
  for (const char* name :
       {"edt_report_search", "btn_report_xlsx", "btn_report_csv", "btn_report_pdf"})
    if (CControlUI* c = FindControl(QString::fromLatin1(name))) c->SetVisible(page != kPageMinutes);
  if (minutes_) minutes_->SetShown(page == kPageMinutes);
  // The log grows while a discussion runs and no window announces each speech.
  if ((page == kPageSpeakers || page == kPageSpeakerTotals) && inited_ && GetMainFrame())
    FillSpeakers(page);
  UpdateSealNote();
}

void CReportCount::UpdateSealNote() {
  CControlUI* label = FindControl(QStringLiteral("lbl_report_seal"));
  // While a selector is being rebuilt its index and the serial list may not match, so the note is
  // left as it is; callers renew it once the rebuild is over.
  if (label == nullptr || GetMainFrame() == nullptr || filling_) return;
  const int page = CurrentPage();
  const reportseal::Shows shows = SealedResultsOf(page);
  const SealReport& report = GetMainFrame()->Database().Seals().Current();
  const QString note = reportseal::Note(
      shows,
      reportseal::ShownResults(shows, SelectedSerial(page), SelectedEarlierRun(page), report),
      report, [this](const char* key) { return Text(key); });
  // The warning sign in the text decides the colour, so the note's texts must keep that character
  // wherever a result fails its check.
  label->SetRole(note.contains(QStringLiteral("⚠")) ? QStringLiteral("error")
                                                    : QStringLiteral("success"));
  label->SetText(note);
  // As tall as its lines: the list keeps the rest of the page.
  label->SetFixedHeight(note.isEmpty() ? 0 : 22 * int(note.count(QLatin1Char('\n')) + 1) + 4);
  label->SetVisible(!note.isEmpty());
}

CListUI* CReportCount::PageList(int page) const {
  return page >= 0 && page < kPageCount ? lists_[page] : nullptr;
}

// Pages that list everything have no selector and yield null, which the callers treat as nothing
// chosen.
CComboUI* CReportCount::PageSelector(int page) const {
  switch (page) {
    case kPageSignDetail:
      return signDetailCob_;
    case kPageVoteDetail:
      return voteCob_;
    case kPageNoSign:
      return signNoCob_;
    case kPageSpeakers:
      return speakersCob_;
    case kPageSpeakerTotals:
      return speakerTotalsCob_;
    default:
      return nullptr;
  }
}

// Entry i of the returned list belongs to entry i of the page's selector. Pages without a selector
// also land on signSerials_, which does no harm because callers test the selector before using an
// index.
const QStringList& CReportCount::SerialsOf(int page) const {
  if (page == kPageSpeakers || page == kPageSpeakerTotals) return speakerSerials_;
  if (page == kPageSignDetail) return signDetailSerials_;
  return page == kPageVoteDetail ? voteSerials_ : signSerials_;
}

// Returns the id of the earlier run chosen, or 0 for the item's own current result. Only the
// sign-in detail and vote detail pages offer earlier runs; the absentee page and all others give
// 0.
int64_t CReportCount::SelectedEarlierRun(int page) const {
  const std::vector<int64_t>* runs = page == kPageSignDetail   ? &signDetailRuns_
                                     : page == kPageVoteDetail ? &voteRuns_
                                                               : nullptr;
  CComboUI* combo = PageSelector(page);
  if (runs == nullptr || combo == nullptr) return 0;
  const int sel = combo->GetCurSel();
  return sel >= 0 && size_t(sel) < runs->size() ? (*runs)[size_t(sel)] : 0;
}

// An empty result means either that nothing is chosen or, on the speaker pages, that entry 0 with
// all meetings is chosen. Code that must tell these apart looks at the selector's index.
QString CReportCount::SelectedSerial(int page) const {
  CComboUI* combo = PageSelector(page);
  const QStringList& serials = SerialsOf(page);
  if (combo == nullptr) return {};
  const int sel = combo->GetCurSel();
  return sel >= 0 && sel < serials.size() ? serials[sel] : QString();
}

// Chooses an item by serial from code. The first match is the item's current result, so this never
// lands on an earlier run, even if one of the same item was selected. On the speaker pages an
// empty serial selects the whole log. Returns false for an unknown serial or a page without a
// selector.
bool CReportCount::SelectItem(int page, const QString& serial) {
  CComboUI* combo = PageSelector(page);
  const QStringList& serials = SerialsOf(page);
  const qsizetype index = serials.indexOf(serial);
  if (combo == nullptr || index < 0) return false;
  if (combo->GetCurSel() == index) {
    // The same entry again: refill, as a new choice would.
    if (page == kPageVoteDetail)
      FillVoteDetail(true);
    else if (page == kPageSpeakers || page == kPageSpeakerTotals)
      FillSpeakers(page);
    else
      FillSignDetail(page == kPageNoSign);
    return true;
  }
  return combo->SelectItem(int(index));  // "itemselect" refills the list
}

// --- The shared list procedure --------------------------------------------------------------

void CReportCount::AddRow(CListUI* list, const QStringList& cells, int tag) {
  auto* row = CListTextElementExUI::Create(this);
  list->Add(row);
  // Cell c goes to column c, so the order in which the row builders return their cells must match
  // the columns of the page's list.
  for (int c = 0; c < cells.size(); ++c) row->SetText(c, cells[c]);
  row->SetTag(uintptr_t(tag));
}

// Empties the list, lets fill add the rows and restores the selection by the text of the first
// column, not by position. If the row reading "3" was selected and a row above it goes away, "3"
// stays selected at its new index. With repeated texts the first match wins; a vanished row leaves
// the first row selected, and an empty list gives -1.
void CReportCount::RefillList(CListUI* list, const std::function<void(CListUI*)>& fill) {
  if (list == nullptr) return;
  QString key;
  // The key is copied before RemoveAll, which takes away the row it is read from.
  if (auto* row = dynamic_cast<CListTextElementUI*>(list->GetItemAt(list->GetCurSel())))
    key = row->GetText(0);
  list->RemoveAll();
  fill(list);
  int select = list->GetCount() > 0 ? 0 : -1;
  for (int i = 0; !key.isEmpty() && i < list->GetCount(); ++i) {
    auto* row = dynamic_cast<CListTextElementUI*>(list->GetItemAt(i));
    if (row && row->GetText(0) == key) {
      select = i;
      break;
    }
  }
  list->SelectItem(select, false);
}

// Expands the items in place so that each is followed by its earlier runs, keeping the three lists
// parallel. Items A and B, where A has runs 7 and 9, become serials A, A, A, B with runs 0, 7, 9,
// 0. The 0 marks the current result, and the load methods rely on it. serials and texts must be
// equally long on entry.
void CReportCount::AddEarlierRuns(int kind, QStringList& serials, QStringList& texts,
                                  std::vector<int64_t>& runs) const {
  // After the items are read: the earlier runs' queries share the database connection.
  CEarlierRuns& earlier = GetMainFrame()->Database().EarlierRuns();
  QStringList allSerials, allTexts;
  runs.clear();
  for (qsizetype i = 0; i < serials.size(); ++i) {
    allSerials << serials[i];
    allTexts << texts[i];
    runs.push_back(0);
    for (const CEarlierRuns::Entry& run :
         earlier.Of(CEarlierRuns::Kind(kind), serials[i].toStdString())) {
      allSerials << serials[i];
      allTexts << Text("rc_earlier_run").arg(serials[i], LocalMinute(run.replaced));
      runs.push_back(run.id);
    }
  }
  serials = std::move(allSerials);
  texts = std::move(allTexts);
}

void CReportCount::FillSignSelectors() {
  // The choices are read before the serial lists are cleared, because they are looked up by index
  // in those very lists.
  const QString keep = SelectedSerial(kPageSignDetail), keepNo = SelectedSerial(kPageNoSign);
  const int64_t keepRun = SelectedEarlierRun(kPageSignDetail);
  filling_ = true;
  signSerials_.clear();
  QStringList texts;
  CSignTable& table = GetMainFrame()->Database().Signs();
  auto item = std::make_unique<_tagSignAgendar>();
  CDataSignProcess process(table, *item);
  // The cursor writes each record into *item. An empty table ends the loop at MoveFirst, and a
  // failed read ends it early with the items read so far.
  for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext()) {
    signSerials_ << RecordQString(item->sn);
    texts << SelectorText(RecordQString(item->sn), RecordQString(item->description));
  }
  // The two sign-in selectors part here: the detail page gets its own list with earlier runs
  // added, while the absentee page keeps the plain items in signSerials_.
  signDetailSerials_ = signSerials_;
  QStringList detailTexts = texts;
  AddEarlierRuns(CEarlierRuns::kSignIn, signDetailSerials_, detailTexts, signDetailRuns_);
  if (signDetailCob_) {
    signDetailCob_->RemoveAll();
    for (const QString& t : detailTexts) signDetailCob_->AddString(t);
    const qsizetype index = EntryOf(signDetailSerials_, signDetailRuns_, keep, keepRun);
    // Restores in steps: the same run, else the current result of the same item, else the first
    // entry, else -1 for an empty selector.
    signDetailCob_->SelectItem(index >= 0 ? int(index) : (signDetailSerials_.isEmpty() ? -1 : 0));
  }
  if (signNoCob_) {
    signNoCob_->RemoveAll();
    for (const QString& t : texts) signNoCob_->AddString(t);
    const qsizetype index = signSerials_.indexOf(keepNo);
    signNoCob_->SelectItem(index >= 0 ? int(index) : (signSerials_.isEmpty() ? -1 : 0));
  }
  // Lifted only after both selectors are complete. The changes made under it raised no refill, so
  // the caller must fill the detail lists itself.
  filling_ = false;
}

// Works like FillSignSelectors, but votes have one selector, so voteSerials_ itself is expanded
// with the earlier runs and may hold a serial several times.
void CReportCount::FillVoteSelector() {
  const QString keep = SelectedSerial(kPageVoteDetail);
  const int64_t keepRun = SelectedEarlierRun(kPageVoteDetail);
  filling_ = true;
  voteSerials_.clear();
  QStringList texts;
  auto item = NewRecord<_tagVoteAgendar>();
  CDataVoteProcess process(GetMainFrame()->Database().Votes(), *item);
  for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext()) {
    voteSerials_ << RecordQString(item->sn);
    texts << SelectorText(RecordQString(item->sn), RecordQString(item->name));
  }
  // Called after the loop has finished, as the run queries use the same connection as the vote
  // cursor.
  AddEarlierRuns(CEarlierRuns::kVote, voteSerials_, texts, voteRuns_);
  if (voteCob_) {
    voteCob_->RemoveAll();
    for (const QString& t : texts) voteCob_->AddString(t);
    const qsizetype index = EntryOf(voteSerials_, voteRuns_, keep, keepRun);
    voteCob_->SelectItem(index >= 0 ? int(index) : (voteSerials_.isEmpty() ? -1 : 0));
  }
  filling_ = false;
}

void CReportCount::FillMembers() {
  RefillList(lists_[kPageMember], [this](CListUI* list) {
    _tagUnitMemberProp member{};
    CDataMemberProcess process(GetMainFrame()->Par(), member);
    const TextFn text = [this](const char* key) { return Text(key); };
    // Member rows are tagged with the cursor's index into the parameter data, unlike the other
    // lists here, whose tags number the rows from 1.
    for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext())
      AddRow(list, MemberRow(member, text), process.Index());
  });
}

void CReportCount::FillVoteInfo() {
  RefillList(lists_[kPageVoteInfo], [this](CListUI* list) {
    auto item = NewRecord<_tagVoteAgendar>();
    CDataVoteProcess process(GetMainFrame()->Database().Votes(), *item);
    const TextFn text = [this](const char* key) { return Text(key); };
    int n = 0;
    for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext())
      AddRow(list, VoteInfoRow(*item, text), ++n);
  });
}

void CReportCount::FillVoteResults() {
  RefillList(lists_[kPageVoteResult], [this](CListUI* list) {
    auto item = NewRecord<_tagVoteAgendar>();
    CDataVoteProcess process(GetMainFrame()->Database().Votes(), *item);
    const voteresult::ReportTexts texts =
        ResultTexts([this](const char* key) { return Text(key); });
    int n = 0;
    for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext())
      AddRow(list, VoteResultRow(*item, texts), ++n);
  });
}

void CReportCount::FillSignResults() {
  RefillList(lists_[kPageSignResult], [this](CListUI* list) {
    auto item = std::make_unique<_tagSignAgendar>();
    CDataSignProcess process(GetMainFrame()->Database().Signs(), *item);
    int n = 0;
    for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext())
      AddRow(list, SignResultRow(*item), ++n);
  });
}

void CReportCount::FillMeetings() {
  RefillList(lists_[kPageMeet], [this](CListUI* list) {
    auto agenda = NewRecord<_tagMeetAgendar>();
    CDataMeetProcess process(GetMainFrame()->Database().Meetings(), *agenda);
    int n = 0;
    for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext())
      AddRow(list, MeetRow(*agenda), ++n);
  });
}

// Returns false for an empty serial without a query, so an item that names no meeting counts as
// one whose meeting is not found. The main frame must exist; the callers check this.
bool CReportCount::LoadAgenda(const QString& serial, _tagMeetAgendar& out) const {
  return !serial.isEmpty() &&
         GetMainFrame()->Database().Meetings().Load(serial.toStdU16String(), out);
}

// Loads what the page's selector stands for: run 0 reads the item's current record by serial, any
// other value reads the stored earlier run by its id. The absentee page always takes the first
// way.
bool CReportCount::LoadSign(int page, _tagSignAgendar& out) const {
  const QString serial = SelectedSerial(page);
  if (serial.isEmpty()) return false;
  CMeetDatabase& db = GetMainFrame()->Database();
  const int64_t run = SelectedEarlierRun(page);
  return run != 0 ? db.EarlierRuns().Load(run, out) : db.Signs().Load(serial.toStdU16String(), out);
}

// The vote counterpart of LoadSign. It has a single page to serve, so the detail list and the
// export's meeting name both get the same item and run.
bool CReportCount::LoadVote(_tagVoteAgendar& out) const {
  const QString serial = SelectedSerial(kPageVoteDetail);
  if (serial.isEmpty()) return false;
  CMeetDatabase& db = GetMainFrame()->Database();
  const int64_t run = SelectedEarlierRun(kPageVoteDetail);
  return run != 0 ? db.EarlierRuns().Load(run, out) : db.Votes().Load(serial.toStdU16String(), out);
}

// Serves both the full sign-in list and the absentee list, which differ in their page, their
// selector and the flag passed to SignDetailRows.
void CReportCount::FillSignDetail(bool absentOnly) {
  const int page = absentOnly ? kPageNoSign : kPageSignDetail;
  CListUI* list = lists_[page];
  if (list == nullptr) return;
  // Emptied first: a failed read never leaves the rows of another item.
  list->RemoveAll();
  auto item = std::make_unique<_tagSignAgendar>();
  if (!LoadSign(page, *item)) return;
  auto agenda = NewRecord<_tagMeetAgendar>();
  // A missing meeting is no obstacle here: the rows are built with a null agenda. FillVoteDetail,
  // in contrast, needs the meeting and shows no rows without it.
  const bool haveAgenda = LoadAgenda(RecordQString(item->seatSource), *agenda);
  const TextFn text = [this](const char* key) { return Text(key); };
  for (const DetailRow& row :
       SignDetailRows(*item, haveAgenda ? agenda.get() : nullptr, absentOnly, text))
    AddRow(list, row.cells, row.tag);
  if (list->GetCount() > 0) list->SelectItem(0, false);
}

// userChose says whether the operator picked the vote, which decides if a missing meeting is
// reported. The list is emptied before any early return, so an anonymous vote or a failed load
// shows an empty list instead of the previous vote's rows.
void CReportCount::FillVoteDetail(bool userChose) {
  CListUI* list = lists_[kPageVoteDetail];
  if (list == nullptr) return;
  list->RemoveAll();
  auto item = NewRecord<_tagVoteAgendar>();
  if (!LoadVote(*item)) return;
  if (item->namedVote == 0) return;  // an anonymous vote keeps nobody's choice
  auto agenda = NewRecord<_tagMeetAgendar>();
  if (!LoadAgenda(RecordQString(item->seatSource), *agenda)) {
    // Only for the operator's own choice or while the window is in view: a refresh of a hidden
    // window raises no box.
    if (userChose || isVisible()) ShowMessage(this, QString::fromLatin1(msgkey::kExecFail));
    return;
  }
  for (const DetailRow& row : VoteDetailRows(*item, *agenda)) AddRow(list, row.cells, row.tag);
  if (list->GetCount() > 0) list->SelectItem(0, false);
}

// Refills the sign-in lists but not their selectors. When items were added, removed or restarted,
// FillSignSelectors must run first, or the details load by an outdated choice.
void CReportCount::RefreshSign() {
  FillSignResults();
  FillSignDetail(false);
  FillSignDetail(true);
  UpdateSealNote();
}

// The vote counterpart of RefreshSign: FillVoteSelector goes first whenever the set of votes or
// runs may have changed.
void CReportCount::RefreshVote() {
  FillVoteInfo();
  FillVoteDetail(false);
  FillVoteResults();
  UpdateSealNote();
}

void CReportCount::FillSpeakerSelectors() {
  const QString keep = SelectedSerial(kPageSpeakers),
                keepTotals = SelectedSerial(kPageSpeakerTotals);
  // Entry 0 has an empty serial, the same as no selection, so its choice is remembered separately
  // by index.
  const bool keptAll = speakersCob_ && speakersCob_->GetCurSel() == 0;
  const bool keptAllTotals = speakerTotalsCob_ && speakerTotalsCob_->GetCurSel() == 0;
  filling_ = true;
  // The first entry is the whole log, speeches outside any scheduled meeting included.
  speakerSerials_ = QStringList{QString()};
  QStringList texts{Text("rc_spk_all_meetings")};
  auto agenda = NewRecord<_tagMeetAgendar>();
  CDataMeetProcess process(GetMainFrame()->Database().Meetings(), *agenda);
  for (bool more = process.MoveFirst(); more && process.ReadCurrent(); more = process.MoveNext()) {
    speakerSerials_ << RecordQString(agenda->sn);
    texts << SelectorText(RecordQString(agenda->sn), RecordQString(agenda->name));
  }
  // Both selectors get the same entries, but each keeps its own choice.
  for (auto [combo, wanted, all] : {std::tuple{speakersCob_, keep, keptAll},
                                    std::tuple{speakerTotalsCob_, keepTotals, keptAllTotals}}) {
    if (combo == nullptr) continue;
    combo->RemoveAll();
    for (const QString& t : texts) combo->AddString(t);
    // No earlier choice leads to entry 0, and so does a meeting that is gone, for which indexOf
    // gives -1. The page then shows the whole log instead of nothing.
    const qsizetype index = all || wanted.isEmpty() ? 0 : speakerSerials_.indexOf(wanted);
    combo->SelectItem(index >= 0 ? int(index) : 0);
  }
  filling_ = false;
}

// Fills either speaker page from the log: one row per speech, or one per speaker with totals. Both
// are worked out from the same kind of entries, limited to the chosen meeting if there is one.
void CReportCount::FillSpeakers(int page) {
  CListUI* list = lists_[page];
  if (list == nullptr) return;
  const int sel = PageSelector(page) ? PageSelector(page)->GetCurSel() : 0;
  // Kept in a named variable because the log is given its address, which must stay valid during
  // the call.
  const std::string meeting = SelectedSerial(page).toStdString();
  CSpeakerLog& log = GetMainFrame()->Database().Speakers();
  // Entry 0 (or none): the whole log.
  const std::vector<SpeechEntry> entries = sel > 0 ? log.List(&meeting) : log.List();
  RefillList(list, [&](CListUI* target) {
    const TextFn text = [this](const char* key) { return Text(key); };
    int n = 0;
    if (page == kPageSpeakers) {
      for (const SpeechRow& row : SpeechRows(entries)) AddRow(target, SpeechCells(row, text), ++n);
    } else {
      for (const SpeakerSummaryRow& row : SpeakerSummary(entries))
        AddRow(target, SpeakerTotalCells(row), ++n);
    }
  });
}

// --- Messages -------------------------------------------------------------------------------

bool CReportCount::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  // Before setup there are no lists to fill, so the message goes to the base class; FillAll reads
  // the current data later anyway.
  if (!inited_ || GetMainFrame() == nullptr)
    return CWorkWindow::HandleCustomMessage(message, wParam, lParam);
  // The minutes read every table: each of these changes them.
  if (minutes_) {
    // A change of the meetings alters what the minutes selector offers, so that is rebuilt; the
    // other messages change only what the minutes contain.
    if (message == UM_MEETING_AGENDAS_CHANGED || message == UM_MEETING_AGENDA_STATE)
      minutes_->FillSelector();
    else if (message == UM_RELOAD_MEETING || message == UM_SIGN_ITEMS_CHANGED ||
             message == UM_VOTE_ITEMS_CHANGED || message == UM_VOTE_ITEM_STATE ||
             message == UM_SIGN_ITEM_STATE)
      minutes_->Refresh();
  }
  switch (message) {
    case UM_RELOAD_MEETING:
      // The selectors keep their entries on this message, and the detail lists load the chosen
      // items again with the new member data.
      FillMembers();
      RefreshVote();
      RefreshSign();
      FillSpeakers(kPageSpeakers);
      FillSpeakers(kPageSpeakerTotals);
      return true;
    case UM_MEETING_AGENDAS_CHANGED:
    case UM_MEETING_AGENDA_STATE:
      FillMeetings();
      // Rebuilding the selectors raises no refill, so both speaker lists are filled explicitly
      // afterwards, with the choice that survived.
      FillSpeakerSelectors();
      FillSpeakers(kPageSpeakers);
      FillSpeakers(kPageSpeakerTotals);
      return true;
    case UM_SIGN_ITEMS_CHANGED:
      // The selectors come first: if the chosen item was deleted, they move to another entry, and
      // RefreshSign then loads that one.
      FillSignSelectors();
      RefreshSign();
      return true;
    case UM_VOTE_ITEMS_CHANGED:
      FillVoteSelector();
      RefreshVote();
      return true;
    // An item started again has left an earlier run to offer.
    case UM_VOTE_ITEM_STATE:
      FillVoteSelector();
      RefreshVote();
      return true;
    case UM_SIGN_ITEM_STATE:
      FillSignSelectors();
      RefreshSign();
      return true;
    default:
      return CWorkWindow::HandleCustomMessage(message, wParam, lParam);
  }
}

// --- Export ---------------------------------------------------------------------------------

void CReportCount::OnClick(TNotifyUI& msg) {
  if (msg.sSenderName.startsWith(QLatin1String(kExportPrefix))) {
    // The rest of the name picks the format: "btn_report_csv" leaves "_csv". Any other ending
    // exports as XLSX, so a new button whose name starts with this prefix would start an export
    // too.
    const QString kind = msg.sSenderName.mid(qsizetype(qstrlen(kExportPrefix)));
    ExportCurrentPage(kind == QLatin1String("_csv")   ? ExportFormat::Csv
                      : kind == QLatin1String("_pdf") ? ExportFormat::Pdf
                                                      : ExportFormat::Xlsx);
    return;
  }
  CWorkWindow::OnClick(msg);
}

// Turns the page shown into an export table with caption, date and meeting name. The name starts
// as the current meeting's title, or that of the only scheduled meeting, and is replaced on
// speaker and detail pages by the meeting their selector points to. If that meeting can't be
// loaded or has no name, a detail page keeps the name found before.
ExportTable CReportCount::CurrentTable() const {
  const int page = CurrentPage();
  ExportTable table = TableFromList(PageList(page));
  table.caption = OptionText(page);
  table.date = QDate::currentDate().toString(Qt::ISODate);  // the same in every language
  if (IMainFrame* frame = GetMainFrame()) {
    table.meeting = RecordQString(frame->Par().meetInfo.title);
    // Without a current meeting title, the one scheduled meeting names itself.
    auto only = NewRecord<_tagMeetAgendar>();
    CMeetTable& meetings = frame->Database().Meetings();
    if (table.meeting.isEmpty() && meetings.Count() == 1 && meetings.MoveFirst() &&
        meetings.ReadCurrent(*only))
      table.meeting = RecordQString(only->name);
  }
  // A detail page names its meeting: the one of the chosen item.
  // A speaker page names the meeting chosen, or says that it holds every meeting.
  if (page == kPageSpeakers || page == kPageSpeakerTotals) {
    CComboUI* selector = PageSelector(page);
    auto agenda = NewRecord<_tagMeetAgendar>();
    // Index 0 is the whole log and -1 means no choice; FillSpeakers shows every speech for both,
    // so the heading says so too.
    if (selector == nullptr || selector->GetCurSel() <= 0)
      table.meeting = Text("rc_spk_all_meetings");
    else if (GetMainFrame() != nullptr && LoadAgenda(SelectedSerial(page), *agenda) &&
             !agenda->name.Empty())
      table.meeting = RecordQString(agenda->name);
  }
  // A detail page finds its meeting in two steps: the chosen item, current or earlier run, gives
  // its seatSource, and that serial loads the meeting. The selector's text is then added after
  // four spaces, or stands alone if no meeting name is known.
  const int detail =
      page == kPageSignDetail || page == kPageNoSign || page == kPageVoteDetail ? page : -1;
  if (detail >= 0 && GetMainFrame() != nullptr) {
    QString agendaSerial;
    if (detail == kPageVoteDetail) {
      auto item = NewRecord<_tagVoteAgendar>();
      if (LoadVote(*item)) agendaSerial = RecordQString(item->seatSource);
    } else {
      auto item = std::make_unique<_tagSignAgendar>();
      if (LoadSign(detail, *item)) agendaSerial = RecordQString(item->seatSource);
    }
    auto agenda = NewRecord<_tagMeetAgendar>();
    if (LoadAgenda(agendaSerial, *agenda) && !agenda->name.Empty())
      table.meeting = RecordQString(agenda->name);
    // And the item the list belongs to.
    if (CComboUI* selector = PageSelector(detail); selector && selector->GetCurSel() >= 0)
      table.meeting += (table.meeting.isEmpty() ? QString() : QStringLiteral("    ")) +
                       selector->GetItemText(selector->GetCurSel());
  }
  return table;
}

bool CReportCount::ExportCurrentPage(ExportFormat format) {
  // Only the caption is used here, for the proposed name. ExportTo builds the table again, so the
  // file holds the list as it is after the dialog closes.
  const ExportTable table = CurrentTable();
  const QString suffix = CTableExport::Suffix(format);
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) folder = QDir::homePath();
  const QString proposed = QDir(folder).filePath(FileNameOf(table.caption) + suffix);
  // The suffix carries its dot: ".csv" gives the filter "CSV (*.csv)", and mid(1) hands the dialog
  // "csv" as the extension.
  const QString filter = QStringLiteral("%1 (*%2)").arg(suffix.mid(1).toUpper(), suffix);
  const QString path =
      ChooseExportFile(this, QString::fromLatin1(msgkey::kSave), filter, suffix.mid(1), proposed);
  if (path.isEmpty()) return false;  // cancelled
  return ExportTo(format, path);
}

// Writes the page shown to path without asking, adds the seal file and opens the result. Returns
// false only if the table could not be written.
bool CReportCount::ExportTo(ExportFormat format, const QString& path) {
  bool ok = false;
  {
    // The inner block ends the wait cursor before a failure message appears, so the operator
    // doesn't face a dialog under a busy cursor.
    WaitCursor wait;
    ok = CTableExport::Write(format, path, CurrentTable());
  }
  if (!ok) {
    ShowExecResult(this, false);
    return false;
  }
  // The page's sealed results go with the file as "<file>.seal"; the file itself stays as the
  // office programs expect it.
  const reportseal::Shows shows = SealedResultsOf(CurrentPage());
  CMeetDatabase& db = GetMainFrame()->Database();
  // Uses the same selection as the seal note on the page, so the seal covers the item and run that
  // were exported. On pages without sealed results this is empty and no seal file is written.
  const auto shown =
      reportseal::ShownResults(shows, SelectedSerial(CurrentPage()),
                               SelectedEarlierRun(CurrentPage()), db.Seals().Current());
  // A seal that can't be written is reported on stderr only: the export has already succeeded, so
  // the file is still opened and the method returns true.
  std::string why;
  if (!shown.empty() &&
      !CExportSeal::WriteFor(db, QFile::encodeName(path).toStdString(),
                             CTableExport::Suffix(format).mid(1).toStdString(), shown, &why))
    std::fprintf(stderr, "Export: %s has no seal: %s\n", qPrintable(path), why.c_str());
  // The opener's result is not used, so a file that no program opens still counts as exported.
  Opener()(path);
  return true;
}
