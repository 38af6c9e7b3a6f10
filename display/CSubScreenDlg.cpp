/*
 * Runs the projection window: it fills the photo, rich text, tip, speaker, sign-in and vote pages
 * and decides where and how the window stands. A Project method first fills its page's controls,
 * then selects the page in switch_ and at last calls Present, directly or through ShowProjection.
 * With several monitors the window covers the target monitor; with one it is an ordinary window
 * that can go full screen. fullScreen_, putAway_ and windowRect_ carry the operator's choices from
 * one update to the next. OnInit must have run before pages are filled, since it finds the
 * controls.
 */
#include "display/CSubScreenDlg.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "data/MeetRecords.h"
#include "app/IMainFrame.h"
#include "data/CMeetDatabase.h"
#include "display/Bmp16Writer.h"
#include "display/CCountPieUI.h"
#include "display/CCountPileUI.h"
#include "display/CMonitors.h"
#include "display/StyleOnce.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/RtfDocument.h"

namespace {
// The projected photo lives in the picture cache under this one name; LoadItem replaces it and
// OnDestroy drops it.
constexpr char kPhotoPicture[] = "subscr_projected_photo";
const QColor kRichDefaultBack(Qt::white);  // rich text is written on paper colour

QString Lines(const QString& text) {
  QString s = text;
  // The pairs go first: if single returns were replaced before them, "a\r\nb" would end up with an
  // empty line in the middle.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(u'\r', u'\n');
  return s;
}
}  // namespace

CSubScreenDlg::CSubScreenDlg() : CWinImpComm(QStringLiteral("SubScreen.xml")) {}

CSubScreenDlg::~CSubScreenDlg() = default;

int CSubScreenDlg::MonitorCount() const { return CMonitors::CurrentCount(); }

void CSubScreenDlg::Notify(TNotifyUI& msg) {
  // Messages handled here stop here; the base class sees only the rest.
  if (msg.sType == QLatin1String("windowinit")) {
    OnInit();
    return;
  }
  if (msg.sType == QLatin1String("click")) {
    if (msg.sSenderName == QLatin1String("subscr_btn_full")) {
      SetProjectionFullScreen(!fullScreen_);
      return;
    }
    if (msg.sSenderName == QLatin1String("subscr_btn_close")) {
      Leave(false);
      return;
    }
  }
  CWinImpComm::Notify(msg);
}

void CSubScreenDlg::OnInit() {
  // A control that the layout does not have leaves its pointer null, which is why the methods
  // below test theirs before use.
  switch_ = FindControl<CTabLayoutUI>(QStringLiteral("subscr_sw"));
  photo_ = FindControl<CContainerUI>(QStringLiteral("subscr_photo"));
  rich_ = FindControl<CRichEditUI>(QStringLiteral("subscr_rich"));
  tip_ = FindControl<CLabelUI>(QStringLiteral("subscr_lab"));
  barHint_ = FindControl<CLabelUI>(QStringLiteral("subscr_lab_esc_hint"));
  bar_ = FindControl(QStringLiteral("subscr_hor_bar"));
  fullButton_ = FindControl(QStringLiteral("subscr_btn_full"));
  // Sign-in and vote pages are built alike, so one function binds both sets and Render can work on
  // either. Only the vote page has a theme label, bound on its own below.
  auto page = [this](PageControls& p, const char* titleArea, const char* up, const char* down,
                     const char* title, const char* content, const char* chart, const char* pie,
                     const char* pile, const char* t1, const char* t2, const char* col) {
    p.titleArea = FindControl<CContainerUI>(QString::fromLatin1(titleArea));
    p.upSpare = FindControl(QString::fromLatin1(up));
    p.downSpare = FindControl(QString::fromLatin1(down));
    p.title = FindControl<CLabelUI>(QString::fromLatin1(title));
    p.content = FindControl<CTabLayoutUI>(QString::fromLatin1(content));
    p.chartSwitch = FindControl<CTabLayoutUI>(QString::fromLatin1(chart));
    p.pie = FindControl<CCountPieUI>(QString::fromLatin1(pie));
    p.pile = FindControl<CCountPileUI>(QString::fromLatin1(pile));
    p.names = FindControl<CLabelUI>(QString::fromLatin1(t1));
    p.values = FindControl<CLabelUI>(QString::fromLatin1(t2));
    p.valuesColumn = FindControl<CContainerUI>(QString::fromLatin1(col));
  };
  page(sign_, "subscr_ver_si_titile", "subscr_lab_si_upspare", "subscr_lab_si_dwonspare",
       "subscr_lab_si_title", "subscr_sw_si", "subscr_si_sw_pie", "subscr_si_count_pie",
       "subscr_si_count_pile", "subscr_lab_si_txt1", "subscr_lab_si_txt2", "subscr_ver_si_txt2");
  page(vote_, "subscr_ver_vt_titile", "subscr_lab_vt_upspare", "subscr_lab_vt_downspare",
       "subscr_lab_vt_title", "subscr_sw_vt", "subscr_vt_sw_pie", "subscr_vt_count_pie",
       "subscr_vt_count_pile", "subscr_lab_vt_txt1", "subscr_lab_vt_txt2", "subscr_ver_vt_txt2");
  vote_.theme = FindControl<CLabelUI>(QStringLiteral("subscr_lab_pre_vt_txt"));
  for (PageControls* p : {&sign_, &vote_}) {
    if (!p->title) continue;
    p->title->setWordWrap(false);  // a wrapped line would leave the area: the font shrinks instead
    // The filter hears of a new size of the title, upon which eventFilter fits its font again.
    p->title->installEventFilter(this);
  }
  speaker_.Find(*this);
  if (rich_) {
    rich_->setReadOnly(true);
    rich_->setTextInteractionFlags(Qt::NoTextInteraction);
    rich_->setCursorWidth(0);  // no caret on the hall's screen
  }
  if (bar_) bar_->SetVisible(false);
  // The switch is as wide as the page, so its resize is the signal to set the values columns anew.
  if (switch_) switch_->GetWidget()->installEventFilter(this);
  // Pages are updated while the operator works in another window: showing one takes no focus.
  setAttribute(Qt::WA_ShowWithoutActivating);

  // No caption, no taskbar entry.
  const bool wasVisible = isVisible();
  // Changing the flags hides a window that is shown, so its visibility was read before this.
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Tool);
  // A second monitor is filled at once; with a single one the window waits until something is
  // projected.
  if (MonitorCount() > 1)
    ShowProjection(true);
  else if (wasVisible)
    hide();
}

// --- Placement ------------------------------------------------------------------------------

void CSubScreenDlg::Place() {
  const CMonitors monitors;
  std::vector<QRect> rects;
  for (const CMonitor& m : monitors.All()) rects.push_back(m.FullRect());
  // Present comes here only with two or more monitors, so no result means that the target is not
  // below their count. The window then keeps its place, and the columns follow its present width.
  const auto where = CMonitors::PlacementFor(rects, target_);
  if (where) {
    QScreen* screen = monitors.At(target_)->Screen();
    // The screen is set on the native window, which does not exist before create() or a first
    // show.
    if (!windowHandle()) create();
    if (windowHandle() && screen) windowHandle()->setScreen(screen);
    setGeometry(*where);
  }
  SetValueColumns(where ? where->width() : width());
  if (switch_) switch_->Arrange();
}

void CSubScreenDlg::SetValueColumns(int pageWidth) {
  // The values columns take half the page's width, so the labels end at its middle.
  for (PageControls* p : {&sign_, &vote_})
    if (p->valuesColumn && p->valuesColumn->GetFixedWidth() != pageWidth / 2)
      p->valuesColumn->SetFixedWidth(pageWidth / 2);
}

// The operator's way to show or hide the projection. Hiding it on a single monitor sets putAway_,
// so later updates of a page do not bring it back.
void CSubScreenDlg::ShowProjection(bool visible) {
  if (!visible) {
    if (MonitorCount() <= 1) putAway_ = true;
    HideProjection();
    return;
  }
  Present(true);
}

// Shows the window for the operator or for an update of a page. On a single monitor an update may
// only open a window that is neither put away nor already visible, whereas the operator's call
// always goes through and clears putAway_. With several monitors both do the same.
void CSubScreenDlg::Present(bool byOperator) {
  if (MonitorCount() <= 1) {
    if (byOperator)
      putAway_ = false;
    else if (putAway_ || isVisible())
      return;  // an update of the page: the window stays as the operator left it
    PresentSingle();
    return;
  }
  // Beside the desk screen: a tool window without a taskbar entry over the whole monitor.
  fullScreen_ = false;
  shownFull_ = false;
  putAway_ = false;
  if (bar_) bar_->SetVisible(false);
  bool wasVisible = isVisible();
  Qt::WindowFlags flags =
      (windowFlags() | Qt::FramelessWindowHint | Qt::Tool) & ~Qt::WindowDoesNotAcceptFocus;
  // Setting the flags hides the window, so they are touched only when they differ; otherwise each
  // new count would make the projection flicker.
  if (flags != windowFlags()) {
    setWindowFlags(flags);  // hides the window
    wasVisible = false;
  }
  if (isFullScreen()) showNormal();
  // A full-screen window has to be back to normal before a geometry is set, and the geometry is
  // set before show() so that the window appears in its place.
  Place();
  show();
  if (!wasVisible) raise();  // every update of the counts need not restack it
}

// Shows the window on the only monitor, either full screen or as an ordinary window at
// windowRect_. The order matters: the old place is saved first, then the flags change, which hides
// the window, and only then are the screen and the geometry set and the window shown.
void CSubScreenDlg::PresentSingle() {
  const CMonitors monitors;
  const CMonitor* only = monitors.At(0);
  QScreen* screen = only ? only->Screen() : nullptr;
  const QRect full = only ? only->FullRect() : geometry();
  if (ShownWindowed()) windowRect_ = geometry();
  // The saved place is used as long as some part of it lies on the monitor; otherwise, as after a
  // change of monitor, a new one is worked out.
  if (windowRect_.isEmpty() || !full.intersects(windowRect_)) {
    // Bottom right of the desk screen, beside the control window's own work.
    const QRect avail = screen ? screen->availableGeometry() : full;
    const int w = avail.width() * kWindowPercent / 100;
    // The shape is 16:9, so a width of 960 gives a height of 540, unless the free height less both
    // margins is smaller.
    const int h = std::min(w * 9 / 16, avail.height() - 2 * kWindowMargin);
    windowRect_ =
        QRect(avail.right() + 1 - kWindowMargin - w, avail.bottom() + 1 - kWindowMargin - h, w, h);
  }
  // Full screen draws no frame; the window beside the others is an ordinary one, with the
  // window manager's frame to move and size it.
  Qt::WindowFlags flags = windowFlags() & ~Qt::Tool;
  // Each flag follows fullScreen_, so the same call serves both directions of the switch.
  flags.setFlag(Qt::FramelessWindowHint, fullScreen_);
  // The window never takes the keyboard from the operator's; full screen wants it for Escape.
  flags.setFlag(Qt::WindowDoesNotAcceptFocus, !fullScreen_);
  if (flags != windowFlags()) setWindowFlags(flags);  // hides the window
  if (!windowHandle()) create();
  if (windowHandle() && screen) windowHandle()->setScreen(screen);
  UpdateBar();
  if (fullScreen_) {
    // The geometry covers the monitor where no window manager does it for full screen; the
    // keyboard is asked for so that Escape reaches the window.
    setGeometry(full);
    showFullScreen();
    shownFull_ = true;
    raise();
    activateWindow();
  } else {
    // Full screen has to end before the geometry is set, so that windowRect_ applies to the normal
    // window.
    if (isFullScreen()) showNormal();
    shownFull_ = false;
    setGeometry(windowRect_);
    show();
  }
  if (switch_) switch_->Arrange();
}

void CSubScreenDlg::UpdateBar() {
  if (bar_) bar_->SetVisible(true);
  // The hint and the button both depend on fullScreen_: the button names the step it will take,
  // not the present state.
  if (barHint_)
    barHint_->SetText(GetText(fullScreen_ ? QStringLiteral("subscr_txt_esc_hint")
                                          : QStringLiteral("subscr_txt_window_hint")));
  if (fullButton_)
    fullButton_->SetText(GetText(fullScreen_ ? QStringLiteral("subscr_txt_leave_full")
                                             : QStringLiteral("subscr_txt_full")));
}

// Switches between full screen and window on a single monitor. Turning it on also opens a hidden
// window and clears putAway_; turning it off while hidden only changes the state and shows
// nothing.
void CSubScreenDlg::SetProjectionFullScreen(bool on) {
  if (MonitorCount() > 1) return;  // it covers its monitor anyway
  if (on == fullScreen_ && isVisible()) return;
  // The place is read before the switch, as afterwards geometry() would give the whole monitor.
  if (ShownWindowed()) windowRect_ = geometry();
  fullScreen_ = on;
  if (on || isVisible()) {
    putAway_ = false;
    PresentSingle();
  }
}

void CSubScreenDlg::PlaceOnMonitor(int monitorIndex) {
  // The index is kept even with one monitor, where PresentSingle does not use it; it takes effect
  // as soon as Present finds a second one.
  target_ = monitorIndex;
  ShowProjection(true);
}

// Forgets full screen, so the next showing begins as a window. It does not set putAway_: the
// callers do that where the closing is the operator's wish.
void CSubScreenDlg::HideProjection() {
  if (ShownWindowed()) windowRect_ = geometry();
  if (isFullScreen()) showNormal();  // the desktop gets its panels back
  hide();
  shownFull_ = false;
  fullScreen_ = false;
}

// Closing happens in two stages with Escape: the first press goes from full screen to the window,
// the second closes it. The close button and the system's close command pass false and close it
// straight away.
void CSubScreenDlg::Leave(bool escape) {
  if (MonitorCount() > 1) return;  // the hall's monitor is not the operator's to close
  if (escape && fullScreen_) {
    SetProjectionFullScreen(false);
    return;
  }
  putAway_ = true;
  HideProjection();
}

void CSubScreenDlg::OnSysCommand(SysCommand cmd) {
  // The window is only hidden, not destroyed, so its pages and its place are still there when it
  // is shown again.
  if (cmd == SysCommand::Close) {
    Leave(false);
    return;
  }
  CWinImpComm::OnSysCommand(cmd);
}

bool CSubScreenDlg::ResponseDefaultKeyEvent(int key) {
  // Escape counts as handled even with several monitors, where Leave does nothing; Return and
  // Enter are taken without any effect.
  if (key == Qt::Key_Escape) {
    Leave(true);
    return true;
  }
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void CSubScreenDlg::OnDestroy() {
  if (isFullScreen()) showNormal();
  CPictureCache::Instance().Invalidate(QString::fromLatin1(kPhotoPicture));
}

int CSubScreenDlg::CurrentPage() const { return switch_ ? switch_->GetCurSel() : -1; }

// --- Agenda items ---------------------------------------------------------------------------

void CSubScreenDlg::ProjectItem(const _tagProjAgendar& item, const QByteArray& picture,
                                const std::string& richText) {
  // The page is filled before the window is shown, so the hall does not see the previous item
  // first. Since this is the operator's request, it also reopens a window that was put away.
  LoadItem(item, picture, richText);
  ShowProjection(true);
}

// Projects the item the database holds for the start, as an update and not as an operator's
// request, so the window keeps its state on a single monitor.
void CSubScreenDlg::ProjectStartItem() {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || !frame->Database().IsOpen()) return;
  // With one monitor the projection is the operator's own window: a closed one stays closed.
  if (MonitorCount() <= 1 && !isVisible()) return;
  auto item = NewRecord<_tagProjAgendar>();
  std::string richText;
  if (!frame->Database().Projections().LoadPlayAtStart(*item, &richText)) return;
  QByteArray picture;
  if (item->isPhoto) {
    const std::string name = "ProjectionImage" + item->sn.Utf8();
    const int64_t n = frame->Database().Photos().Size(name);
    // An empty picture or one of 1 GiB and more is not read. Then, as after a failed read, picture
    // stays empty and LoadItem turns to the file at the item's path.
    if (n > 0 && n < (int64_t(1) << 30)) {
      picture.resize(qsizetype(n));
      if (!frame->Database().Photos().Read(name, picture.data(), size_t(n))) picture.clear();
    }
  }
  LoadItem(*item, picture, richText);
  Present(false);
}

void CSubScreenDlg::LoadItem(const _tagProjAgendar& item, const QByteArray& picture,
                             const std::string& richText) {
  if (item.isPhoto) {
    const QString path = QString::fromStdU16String(item.path.Str());
    // The path is required even when the picture's bytes were handed over; without it the page
    // stays as it was.
    if (!path.isEmpty() && photo_ && switch_) {
      QPixmap pm;
      // The bytes from the database come first, and the file is tried only if they are absent or
      // cannot be decoded.
      if (!picture.isEmpty()) pm.loadFromData(picture);
      if (pm.isNull()) pm.load(path);
      const QString name = QString::fromLatin1(kPhotoPicture);
      // The name is the same for every photo, so the old picture must leave the cache before the
      // new one goes in. If neither source gave a picture, the name stays out and the background
      // is cleared below.
      CPictureCache::Instance().Invalidate(name);
      if (!pm.isNull()) CPictureCache::Instance().Insert(name, pm);
      // The photo keeps its proportions in the middle of the screen.
      photo_->SetBkImage(
          pm.isNull() ? QString()
                      : QStringLiteral("file='%1' fit='contain' align='center vcenter'").arg(name));
      switch_->SelectItem(kPagePhoto);
    }
  } else if (!richText.empty() && rich_ && switch_) {
    const QColor back = RecordColour(item.richBackColour, kRichDefaultBack);
    styleonce::BkColor(rich_, back);
    // The switch gets the same colour as the text, so no strip of another colour shows around it.
    styleonce::BkColor(switch_, back);
    rtf::Load(QByteArray(richText.data(), qsizetype(richText.size())), *rich_->document());
    // Loading may leave the cursor elsewhere, so the view is taken back to the first line.
    rich_->moveCursor(QTextCursor::Start);
    switch_->SelectItem(kPageRich);
  }
}

// --- The current speaker ---------------------------------------------------------------------

void CSubScreenDlg::ProjectSpeaker(const SpeakerCard& card, bool showPage) {
  // The card is written even when the page is not to be shown, so it is up to date when the
  // operator turns to it.
  speaker_.Show(card);
  if (!switch_) return;
  if (showPage) {
    styleonce::BkColor(switch_, QColor::fromRgb(projection_look::kBackground));
    switch_->SelectItem(kPageSpeaker);
    Present(false);
    // Show fitted the page to the height the window had before Present placed it. If the height is
    // unchanged, this call returns at once.
    speaker_.Fit(height());  // placed on its monitor now
  }
  switch_->Arrange();  // the lines' heights follow the type
}

// --- Sign-in and vote pages -----------------------------------------------------------------

QString CSubScreenDlg::TextOr(const QString& value, const char* key,
                              const QString& fallback) const {
  // Three sources in order: the record's own text, the window's text for the key, and the English
  // fallback.
  if (!value.isEmpty()) return value;
  const QString t = GetText(QString::fromLatin1(key));
  return t.isEmpty() ? fallback : t;
}

// Names a result slot that the record left without a label. In an election slot 2 becomes
// "Candidate 3", while slots 5 and 6 have fixed meanings. Other votes show slot + 1 as a number,
// except slot 6 for those who did not vote.
QString CSubScreenDlg::DefaultResultLabel(int voteType, int slot) const {
  if (voteType == kVoteResolution) {
    static const char* const keys[] = {"subscr_txt_agree", "subscr_txt_abstain",
                                       "subscr_txt_oppose", "subscr_txt_notvoted"};
    static const char* const en[] = {"Agree", "Abstain", "Oppose", "Not voted"};
    if (slot >= 0 && slot < 4) return TextOr({}, keys[slot], QString::fromLatin1(en[slot]));
  }
  if (voteType == kVoteElection) {
    if (slot == 5) return TextOr({}, "subscr_txt_nocandidate", QStringLiteral("No candidate"));
    if (slot == 6) return TextOr({}, "subscr_txt_notvoted", QStringLiteral("Not voted"));
    return TextOr({}, "subscr_txt_candidate", QStringLiteral("Candidate %1")).arg(slot + 1);
  }
  if (slot == 6) return TextOr({}, "subscr_txt_notvoted", QStringLiteral("Not voted"));
  return QString::number(slot + 1);
}

void CSubScreenDlg::ProjectSignIn(const _tagSignAgendar& item, int expected, int signedIn,
                                  int notSigned, bool showPage) {
  ProjectionRecord r = BuildSignInRecord(item, expected, signedIn, notSigned);
  // Only empty names are filled, so labels written in the agenda item win.
  r.names[0] = TextOr(r.names[0], "subscr_txt_expected", QStringLiteral("Expected"));
  r.names[1] = TextOr(r.names[1], "subscr_txt_signed", QStringLiteral("Signed in"));
  r.names[2] = TextOr(r.names[2], "subscr_txt_absent", QStringLiteral("Absent"));
  MakeSignInPie(r);
  Render(r, false, showPage);
  Present(false);
}

bool CSubScreenDlg::ProjectVote(const _tagVoteAgendar& item, VotePageKind kind,
                                const VoteResultSlots& slots, bool showPage) {
  // A tip has neither a title nor counts, so it goes round the record and Render and writes its
  // label directly.
  if (kind == VotePageKind::Tip) {
    if (tip_ && switch_) {
      const QColor text =
          RecordColour(item.votingTextColour, QColor::fromRgb(projection_look::kText));
      SetLabel(
          tip_, Lines(QString::fromStdU16String(item.votingTipText.Str())),
          ProjectionFont(FontDescription::From(item.votingTipFont), projection_look::kTitleSize),
          text);
      styleonce::BkColor(switch_, RecordColour(item.votingBackColour,
                                               QColor::fromRgb(projection_look::kBackground)));
      if (showPage) switch_->SelectItem(kPageTip);
    }
    Present(false);
    return true;
  }
  ProjectionRecord r;
  // Nothing has been touched up to here, so false means that the page and the window are
  // unchanged.
  if (!BuildVoteRecord(item, kind, slots, r)) return false;  // a theme that does not fit: as it was
  if (kind == VotePageKind::Voting) {
    r.names[0] = TextOr(r.names[0], "subscr_txt_vt_expected", QStringLiteral("Expected"));
    r.names[1] = TextOr(r.names[1], "subscr_txt_voted", QStringLiteral("Voted"));
    r.names[2] = TextOr(r.names[2], "subscr_txt_notvoted", QStringLiteral("Not voted"));
  } else if (kind == VotePageKind::Result) {
    // Row i need not be slot i: ResultSlotOf turns the row into its slot by vote type and number
    // of candidates, and the default label is chosen by that slot.
    for (int i = 0; i < r.count; ++i)
      if (r.names[size_t(i)].isEmpty())
        r.names[size_t(i)] =
            DefaultResultLabel(item.voteType, ResultSlotOf(i, item.voteType, item.candidates));
    if (item.voteType == kVoteRating)
      MakeRatingResult(
          r, slots,
          TextOr({}, "subscr_txt_rating_average",
                 QStringLiteral("Average mark: %1 of 5 (%2 marks)")),
          TextOr({}, "subscr_txt_rating_none", QStringLiteral("This rating has no count to show")));
  }
  // With showPage false the controls are still filled, but the page on show is not changed;
  // Present then runs as for any update.
  Render(r, true, showPage);
  Present(false);
  return true;
}

void CSubScreenDlg::SetLabel(CLabelUI* label, const QString& text, const QFont& font,
                             const QColor& colour) {
  if (!label) return;
  // Font and colour go through styleonce, so a repeated update with the same look does not restyle
  // the label; the text is set each time.
  styleonce::Font(label, font);
  styleonce::TextColor(label, colour);
  label->SetText(text);
}

// Writes a record into the sign-in or the vote page: first the colours and the title, then the
// page selection, and at last one of three contents, which are centred theme lines, a chart, or
// two columns of text. The title comes first because its height decides the area left for the
// others.
void CSubScreenDlg::Render(const ProjectionRecord& r, bool vote, bool showPage) {
  PageControls& p = vote ? vote_ : sign_;
  const QColor back = RecordColour(r.backColour, QColor::fromRgb(projection_look::kBackground));
  const QColor titleColour = RecordColour(r.titleColour, QColor::fromRgb(projection_look::kText));
  const QColor textColour = RecordColour(r.textColour, QColor::fromRgb(projection_look::kText));
  const QFont titleFont = ProjectionFont(r.titleFont, projection_look::kTitleSize);
  const QFont textFont = ProjectionFont(r.textFont, projection_look::kTextSize);
  styleonce::BkColor(switch_, back);

  // The area is as high as its lines ask (size + 5 each), but never cuts them: CJK faces set
  // their lines further apart than that.
  const QString title = Lines(r.title);
  // The box is far larger than any title, so nothing wraps and the height is that of the text's
  // own lines.
  const int textHeight = QFontMetrics(titleFont)
                             .boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignCenter, title)
                             .height();
  const int needed =
      r.topSpare + r.bottomSpare +
      std::max(TitleLines(r.title) * QFontMetrics(titleFont).lineSpacing(), textHeight);
  // With spares of 10 and 10 and two lines spaced 60 apart, at least 140 is needed; a computed
  // height of 130 is raised to that.
  const int area = std::max(TitleAreaHeight(r), needed);
  styleonce::FixedHeight(p.titleArea, area);
  // A band of height 0 would read as "share the rest" in its container: it leaves instead.
  for (auto [band, h] : {std::pair{p.upSpare, r.topSpare}, std::pair{p.downSpare, r.bottomSpare}}) {
    if (!band) continue;
    styleonce::FixedHeight(band, h);
    band->SetVisible(h > 0);
  }
  // Before the first layout the title area has no width yet, so the window's width stands in for
  // it.
  const int pageWidth = p.titleArea && p.titleArea->width() > 0 ? p.titleArea->width() : width();
  const QSize titleBox(pageWidth, area - r.topSpare - r.bottomSpare);
  // A live count keeps its title: it is fitted again only when its text, font or box changed.
  if (!p.title || p.title->text() != title || p.titleFont != titleFont || p.titleBox != titleBox) {
    SetLabel(p.title, title, titleFont, titleColour);
    // The font that was asked for is kept, not the reduced one, so the comparison above holds on
    // the next update and FitTitle can start from the full size.
    p.titleFont = titleFont;
    p.titleBox = titleBox;
    FitTitle(p, titleBox);
  } else {
    styleonce::TextColor(p.title, titleColour);
  }

  // A theme, or a page that has only a sentence to say, reads as centred lines.
  const bool theme = vote && (r.voteKind == VotePageKind::Theme || r.messageOnly);
  if (showPage) {
    if (switch_) switch_->SelectItem(vote ? kPageVote : kPageSignIn);
    // The content switch holds the chart at 0, the text columns at 1 and the centred lines at 2;
    // the inner switch holds the pie at 0 and the bars at 1.
    if (p.content) p.content->SelectItem(theme ? 2 : r.showType == kShowText ? 1 : 0);
    if (p.chartSwitch && !theme && r.showType != kShowText)
      p.chartSwitch->SelectItem(r.showType == kShowPie ? 0 : 1);
  }
  // The record's lists have a fixed size, so a count outside it is limited before it serves as an
  // index.
  const int n = std::clamp(r.count, 0, ProjectionRecord::kMaxItems);
  if (theme) {
    QStringList lines;
    for (int i = 0; i < n; ++i) lines << r.names[size_t(i)];
    SetLabel(p.theme, lines.join(u'\n'), textFont, textColour);
    return;
  }
  if (r.showType == kShowPie || r.showType == kShowBars) {
    CCountCommUI* chart = r.showType == kShowPie ? static_cast<CCountCommUI*>(p.pie) : p.pile;
    if (!chart) return;
    chart->ClearItems();
    chart->SetLegendCaption(r.legendCaption);
    // Font and colours are set only when they differ, since the counts are rendered again and
    // again with the same look.
    if (chart->TextFont(CCountCommUI::kLegendStyle) != textFont)
      chart->SetTextFont(CCountCommUI::kLegendStyle, textFont);
    for (int style : {CCountCommUI::kLabelStyle, CCountCommUI::kLegendStyle})
      if (chart->TextColour(style) != textColour) chart->SetTextColour(style, textColour);
    for (int i = 0; i < n; ++i) {
      const QColor c = RecordColour(r.colours[size_t(i)], projection_look::DefaultItemColour(i));
      // The mask drops the alpha byte: opaque red 0xFFFF0000 is passed as 0x00FF0000. The final
      // argument is true for the last item alone.
      chart->AddItem(c.rgb() & 0xFFFFFFu, r.values[size_t(i)], r.names[size_t(i)], i + 1 == n);
    }
    if (chart == p.pile) {
      const bool animate = vote && r.voteKind == VotePageKind::Result;
      // The order is fixed: the items are in and the times are set before EnableAnimation, which
      // sizes its heights and starts its timer from them. Only vote results grow; other bar pages
      // pass false and stand at full height at once.
      p.pile->SetAnimationTimes(kResultAnimationMs, kResultStepMs);
      p.pile->EnableAnimation(animate);
    }
    return;
  }
  QStringList names, values;
  for (int i = 0; i < n; ++i) {
    names << r.names[size_t(i)];
    values << QString::asprintf("%u", r.values[size_t(i)]);
  }
  // Names and values are two labels with one line per item; the same font in both keeps the lines
  // level.
  SetLabel(p.names, names.join(u'\n'), textFont, textColour);
  SetLabel(p.values, values.join(u'\n'), textFont, textColour);
}

void CSubScreenDlg::FitTitle(PageControls& p, const QSize& box) {
  // A pixel size of 0 or less means that no title font has been set by Render yet, so there is
  // nothing to fit.
  if (!p.title || p.titleFont.pixelSize() <= 0) return;
  // Fitting starts from the full-size font each time, not from the one in use, so a title that was
  // reduced grows again in a larger box.
  const QFont fitted = FitFont(p.titleFont, p.title->text(), box);
  if (fitted != p.title->font()) p.title->setFont(fitted);
}

bool CSubScreenDlg::eventFilter(QObject* watched, QEvent* event) {
  // A new monitor or a resized window gives the title another box.
  if (event->type() == QEvent::Resize && switch_ && watched == switch_->GetWidget())
    SetValueColumns(switch_->width());
  // Both titles are watched, and each is fitted to its own inner rectangle. The event is passed on
  // in any case, so the controls still react to it themselves.
  if (event->type() == QEvent::Resize)
    for (PageControls* p : {&sign_, &vote_})
      if (p->title && watched == p->title) FitTitle(*p, p->title->contentsRect().size());
  return CWinImpComm::eventFilter(watched, event);
}

// --- Snapshot -------------------------------------------------------------------------------

bool CSubScreenDlg::SaveSnapshot(const std::string& path) {
  // The page the hall sees, without the operator's bar.
  CControlUI* page = switch_ ? static_cast<CControlUI*>(switch_) : GetRoot();
  // Without a switch the root control is taken; an empty path or no control at all gives false and
  // writes nothing.
  if (!page || path.empty()) return false;
  // grab() paints the widget into a picture instead of copying the screen, so other windows lying
  // above it do not appear in the file.
  const QImage image = page->GetWidget()->grab().toImage();
  return WriteBmp16(image, QString::fromStdString(path));
}
