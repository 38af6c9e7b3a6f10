#pragma once
// The report window: ten pages over the stored meeting data (schedule, vote items, members,
// one sign-in item's units, all sign-in results, one vote's choices, all vote results, one
// sign-in item's absentees, one meeting's speeches, and its speaking totals per member). It reads
// the database only and refreshes itself when the other windows announce changes. Every page's list
// exports to a spreadsheet, CSV or PDF.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/CWinImpComm.h"
#include "report/CTableExport.h"

class CComboUI;
class CListSearch;
class CListUI;
class CMinutesPage;
class CTabLayoutUI;
struct _tagMeetAgendar;
struct _tagSignAgendar;
struct _tagVoteAgendar;

class CReportCount : public CWorkWindow {
  Q_OBJECT
 public:
  enum Page {
    kPageMeet = 0,
    kPageVoteInfo,
    kPageMember,
    kPageSignDetail,
    kPageSignResult,
    kPageVoteDetail,
    kPageVoteResult,
    kPageNoSign,
    kPageSpeakers,
    kPageSpeakerTotals,
    kPageMinutes,
    kPageCount
  };

  // Opens a written file with the desktop's program for it; tests put a recorder here.
  using FileOpener = std::function<bool(const QString& path)>;
  static void SetFileOpener(FileOpener opener);

  CReportCount();
  ~CReportCount() override;
  QString GetWindowClassName() const override { return QStringLiteral("REPORTCOUNT"); }
  ZEL_DECLARE_NOTIFY_MAP()

  void Notify(TNotifyUI& msg) override;
  void OnClick(TNotifyUI& msg) override;

  // The page shown and its list.
  int CurrentPage() const;
  void ShowPage(int page);
  CListUI* PageList(int page) const;
  // The search field's filter of the page shown (null without the field).
  CListSearch* Search() const { return search_; }
  // The selector of a detail page (sign-in detail, vote detail, absentees, the two speaker
  // pages: their first entry is every meeting), else null.
  CComboUI* PageSelector(int page) const;
  // Selects the item of this serial in a page's selector (refilling its list); false when none.
  bool SelectItem(int page, const QString& serial);
  // The serial of the selector's entry, empty when nothing is selected. An earlier run's entry
  // (offered right after its item on the sign-in and vote detail pages) gives the item's serial.
  QString SelectedSerial(int page) const;
  // The earlier run (CEarlierRuns id) the page's selector has chosen, 0 for an item's own result.
  int64_t SelectedEarlierRun(int page) const;

  // The current page's list as a table: header texts, row texts, the page's caption, the
  // meeting and today's date.
  ExportTable CurrentTable() const;
  // Asks for a file (proposing the page's caption as its name), writes it, opens it; a failure
  // is shown as "main_txt_exec_fail".
  bool ExportCurrentPage(ExportFormat format);
  // Writes the current page to path and opens it (no dialog).
  bool ExportTo(ExportFormat format, const QString& path);

  // Refills everything, as the window's opening does.
  void FillAll();

  // The "Minutes" page (null before the window is initialised).
  CMinutesPage* Minutes() const { return minutes_.get(); }

 protected:
  bool HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

 private:
  void OnInit();
  void ApplyModel();
  QString Text(const char* key) const;
  QString OptionText(int page) const;

  // The shared list procedure: remember the key of the selected row, refill, select it again
  // (else the first row).
  void RefillList(CListUI* list, const std::function<void(CListUI*)>& fill);
  void AddRow(CListUI* list, const QStringList& cells, int tag);

  void FillSignSelectors();
  void FillVoteSelector();
  void FillMembers();
  void FillVoteInfo();
  void FillSignResults();
  void FillMeetings();
  void FillVoteResults();
  void FillSignDetail(bool absentOnly);
  void FillVoteDetail(bool userChose);
  void RefreshSign();
  void RefreshVote();
  void FillSpeakerSelectors();
  void FillSpeakers(int page);
  const QStringList& SerialsOf(int page) const;
  // The note above the list on whether the page's results match their seals.
  void UpdateSealNote();

  bool LoadAgenda(const QString& serial, _tagMeetAgendar& out) const;
  // The record the page's selector has chosen: the item's own or one of its earlier runs.
  bool LoadSign(int page, _tagSignAgendar& out) const;
  bool LoadVote(_tagVoteAgendar& out) const;
  // Each item's entry followed by its earlier runs' entries.
  void AddEarlierRuns(int kind, QStringList& serials, QStringList& texts,
                      std::vector<int64_t>& runs) const;

  CTabLayoutUI* tabs_ = nullptr;
  CListSearch* search_ = nullptr;
  CListUI* lists_[kPageCount] = {};
  CComboUI* signDetailCob_ = nullptr;
  CComboUI* signNoCob_ = nullptr;
  CComboUI* voteCob_ = nullptr;
  QStringList signSerials_;  // the items behind the absentee selector's entries
  // By entry of the sign-in detail and vote detail selectors: the item, and the earlier run (0:
  // the item's own result).
  QStringList signDetailSerials_;
  std::vector<int64_t> signDetailRuns_;
  QStringList voteSerials_;
  std::vector<int64_t> voteRuns_;
  QStringList speakerSerials_;  // by entry of both speaker selectors; the first one is empty
  CComboUI* speakersCob_ = nullptr;
  CComboUI* speakerTotalsCob_ = nullptr;
  std::unique_ptr<CMinutesPage> minutes_;
  bool inited_ = false;
  bool filling_ = false;  // selections made while filling are handled by the filler
};
