/*
 * Edits the projection items, each a picture or a rich text shown on another monitor. The current
 * item lives in record_ and richText_, and picture_ names the picture in the preview: a file on
 * disk, an entry of the photo table or the built-in one. ShowRecord fills the controls and
 * CollectControls reads them back; the common page works on the table through the overrides here.
 * Save stores a picked file in the photo table under a name built from the serial, so deleting and
 * renumbering items must also move their pictures. DeleteTicked takes a snapshot before and after,
 * from which UndoDelete restores the list.
 */
#include "premeet/CPreMtFrmPage3.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <algorithm>

#include "app/ExportFileChoice.h"
#include "app/IMainFrame.h"
#include "app/IProjection.h"
#include "app/ShowMessage.h"
#include "app/controls/CListExUI.h"
#include "app/controls/CListTextElementExUI.h"
#include "app/controls/CMenuUI.h"
#include "comm/WindowMessages.h"
#include "data/RegularFile.h"
#include "data/CMeetDatabase.h"
#include "premeet/AgendaFields.h"
#include "premeet/CPreMtMemberTable.h"
#include "premeet/ProjectionSnapshot.h"
#include "report/CStatusNote.h"
#include "toolkit/CComboUI.h"
#include "toolkit/CContainerUI.h"
#include "toolkit/CEditUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinWindow.h"
#include "toolkit/CToolkit.h"
#include "toolkit/RtfDocument.h"
#include "toolkit/TNotifyUI.h"

using namespace agendafields;

namespace {
constexpr const char* kTitle = "projection_edt_tile";
constexpr const char* kPlayCheck = "projection_chk_is_play";
constexpr const char* kLoad = "projection_btn_load";
constexpr const char* kFullScreen = "projection_btn_full_scr";
constexpr const char* kOut = "projection_btn_out";
constexpr const char* kPreview = "projection_photo_preview";
constexpr const char* kPictureName = "ProjectionImage";

// Name of an item's picture in the photo table: serial 3 gives ProjectionImage3.
QString Stored(const QString& serial) { return QString::fromLatin1(kPictureName) + serial; }
bool IsWelcome(const QString& path) {
  return path.compare(QString::fromLatin1(CPreMtFrmPage3::kWelcomePicture), Qt::CaseInsensitive) ==
         0;
}
}  // namespace

CPreMtFrmPage3::CPreMtFrmPage3(CSkinWindow& window)
    : CPreMtFrmPageComm(window, kProjection, "projection_list_schedule", "projection_edt_sn") {}

CPreMtFrmPage3::~CPreMtFrmPage3() = default;

uint32_t CPreMtFrmPage3::ListChangedMessage() const { return UM_PROJECTION_ITEMS_CHANGED; }

// Null without a main frame; the wrappers below test it and then answer false or 0.
CProjectionTable* CPreMtFrmPage3::Table() const {
  return Frame() ? &Frame()->Database().Projections() : nullptr;
}

bool CPreMtFrmPage3::Exists(const QString& s) {
  return Table() && Table()->Exists(s.toStdU16String());
}
bool CPreMtFrmPage3::DeleteItem(const QString& s) {
  return Table() && Table()->Remove(s.toStdU16String());
}
bool CPreMtFrmPage3::StoreRecord() { return Table() && Table()->Save(record_, &richText_); }
bool CPreMtFrmPage3::ReadCurrent() { return Table() && Table()->ReadCurrent(record_, &richText_); }
bool CPreMtFrmPage3::Load(const QString& s) {
  return Table() && Table()->Load(s.toStdU16String(), record_, &richText_);
}
bool CPreMtFrmPage3::MoveFirst() { return Table() && Table()->MoveFirst(); }
bool CPreMtFrmPage3::MoveNext() { return Table() && Table()->MoveNext() && !Table()->IsEnd(); }
int CPreMtFrmPage3::Count() { return Table() ? Table()->Count() : 0; }

QString CPreMtFrmPage3::Serial() const { return MemberText(record_.sn); }
void CPreMtFrmPage3::SetSerial(const QString& s) { SetMemberText(record_.sn, s); }

void* CPreMtFrmPage3::RecordBytes(bool collect) {
  if (collect) CollectControls();
  return &record_;
}

QString CPreMtFrmPage3::ColumnText(int column) const {
  switch (column) {
    case 0:
      return Serial();
    case 1:
      return MemberText(record_.title);
    default: {
      // The type constants double as indexes into the play type combo, so the column shows the
      // same words as the combo.
      const int type = record_.isPhoto ? kPlayPicture : kPlayRichText;
      QString text =
          playType_ && type < playType_->GetCount() ? playType_->GetItemText(type) : QString();
      if (record_.playAtStart)
        text += QStringLiteral("(") + Text("strDefaulText") + QStringLiteral(")");
      return text;
    }
  }
}

void CPreMtFrmPage3::Initialize() {
  playType_ = window_.FindControl<CComboUI>(QStringLiteral("projection_cob_play_type"));
  monitors_ = window_.FindControl<CComboUI>(QStringLiteral("projection_cob_scr"));
  editor_ = window_.FindControl<CRichEditUI>(QStringLiteral("projection_redt_preview"));
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (monitors_) {
    const QSignalBlocker block(monitors_);
    monitors_->RemoveAll();
    // Every monitor but the operator's own can take the projection.
    for (int i = 1; i < screens.size(); ++i) {
      const QSize size = screens[i]->geometry().size();
      // Entry 0 stands for screen 1: with three screens the combo gets two entries, for screens 1
      // and 2. Calls of PlaceOnMonitor therefore add 1 to the selected index.
      monitors_->AddString(
          QStringLiteral("%1--(%2,%3)").arg(i).arg(size.width()).arg(size.height()));
    }
    if (monitors_->GetCount() > 0) monitors_->setCurrentIndex(0);
  }
  if (editor_) {
    editor_->setAcceptRichText(true);
    editor_->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(editor_, &QWidget::customContextMenuRequested, editor_,
                     [this](const QPoint& pos) { OpenMenu(editor_->mapToGlobal(pos)); });
  }
  CPreMtFrmPageComm::Initialize();
  ShowPicture();
}

int CPreMtFrmPage3::PlayType() const {
  // Without a combo or a selection the item counts as rich text.
  return playType_ && playType_->GetCurSel() == kPlayPicture ? kPlayPicture : kPlayRichText;
}

void CPreMtFrmPage3::ShowPlayType(int type) {
  // Tab 0 shows the picture and tab 1 the text; the load button works only for a picture item
  // being edited.
  if (auto* tabs = window_.FindControl<CTabLayoutUI>(QStringLiteral("projection_sw_preview")))
    tabs->SelectItem(type == kPlayPicture ? 0 : 1);
  Enable(window_, kLoad, editing_ && type == kPlayPicture);
}

void CPreMtFrmPage3::ShowPicture() {
  CControlUI* preview = window_.FindControl(QString::fromLatin1(kPreview));
  if (!preview) return;
  // A path with a quote cannot sit in a description and is stretched.
  preview->SetBkImage(picture_.contains(QLatin1Char('\''))
                          ? picture_
                          : QStringLiteral("file='%1' fit='contain'").arg(picture_));
}

void CPreMtFrmPage3::SetEditorBackground(uint32_t colour) {
  if (!editor_) return;
  // The property keeps the stored value for CollectControls, since the style sheet only gets the
  // red, green and blue parts. A stored 0 shows as white but is saved as 0 again.
  editor_->setProperty("zelRichBackground", uint(colour));
  editor_->setStyleSheet(QStringLiteral("QTextEdit{background:%1;}").arg(ToColor(colour).name()));
}

void CPreMtFrmPage3::Add() {
  if (editing_) return;
  CPreMtFrmPageComm::Add();
  // The proposed serial is the count plus one: four items give 5, and a negative count is taken as
  // an empty table and gives 1.
  const int n = std::max(0, Count());
  ClearRecord(record_);
  richText_.clear();
  SetMemberText(record_.sn, QString::number(n + 1));
  record_.isPhoto = PlayType() == kPlayPicture ? 1 : 0;
  record_.screenIndex =
      uint8_t(monitors_ && monitors_->GetCurSel() > 0 ? monitors_->GetCurSel() : 0);
  picture_ = QString::fromLatin1(kWelcomePicture);
  quiet_ = true;
  if (serialEdit_) serialEdit_->SetText(MemberText(record_.sn));
  SetTextOf(window_, kTitle, {});
  SetChecked(window_, kPlayCheck, false);
  if (editor_) editor_->clear();
  SetEditorBackground(0);
  ShowPicture();
  ShowPlayType(PlayType());
  quiet_ = false;
}

void CPreMtFrmPage3::CollectControls() {
  if (serialEdit_) SetMemberText(record_.sn, serialEdit_->GetText().trimmed());
  SetMemberText(record_.title, TextOf(window_, kTitle));
  record_.richBackColour = editor_ ? editor_->property("zelRichBackground").toUInt() : 0u;
  record_.playAtStart = IsChecked(window_, kPlayCheck) ? 1 : 0;
  record_.screenIndex =
      uint8_t(monitors_ && monitors_->GetCurSel() >= 0 ? monitors_->GetCurSel() : 0);
  record_.isPhoto = PlayType() == kPlayPicture ? 1 : 0;
  record_.streamHandle = 0;
  // Only the content of the chosen type is kept: a picture item drops its rich text and a text
  // item its path, so a change of type leaves nothing of the old content in the record.
  if (record_.isPhoto) {
    SetMemberText(record_.path, picture_);
    richText_.clear();
  } else {
    record_.path.Clear();
    const QByteArray rtf = editor_ ? rtf::Save(*editor_->document()) : QByteArray();
    richText_.assign(rtf.constData(), std::size_t(rtf.size()));
  }
}

void CPreMtFrmPage3::ShowRecord() {
  if (serialEdit_) serialEdit_->SetText(MemberText(record_.sn));
  SetTextOf(window_, kTitle, MemberText(record_.title));
  SetChecked(window_, kPlayCheck, record_.playAtStart != 0);
  if (monitors_ && monitors_->GetCount() > 0) {
    // Blocked so that loading an item is not taken for an edit; the projection is then placed by
    // hand. The index is limited to the monitors present: a stored 2 with two entries selects
    // entry 1, which is monitor 2.
    const QSignalBlocker block(monitors_);
    monitors_->setCurrentIndex(std::min<int>(record_.screenIndex, monitors_->GetCount() - 1));
    if (IProjection* p = Frame() ? Frame()->Projection() : nullptr)
      p->PlaceOnMonitor(monitors_->GetCurSel() + 1);
  }
  if (playType_) {
    const QSignalBlocker block(playType_);
    playType_->setCurrentIndex(record_.isPhoto ? kPlayPicture : kPlayRichText);
  }
  if (record_.isPhoto) {
    picture_ = MemberText(record_.path);
    if (picture_.isEmpty()) picture_ = QString::fromLatin1(kWelcomePicture);
    ShowPicture();
  } else {
    SetEditorBackground(record_.richBackColour);
    if (editor_) {
      const QByteArray data(richText_.data(), qsizetype(richText_.size()));
      // When the text cannot be loaded the editor is emptied; otherwise it might still hold the
      // text of the item before, and the next collect would store it with this one.
      if (!rtf::Load(data, *editor_->document())) editor_->clear();
    }
  }
  ShowPlayType(record_.isPhoto ? kPlayPicture : kPlayRichText);
}

void CPreMtFrmPage3::EnableFields(bool on, bool serialToo) {
  for (const char* name : {kTitle, kPlayCheck, "projection_cob_play_type", "projection_cob_scr"})
    Enable(window_, name, on);
  if (editor_) editor_->setReadOnly(!on);
  if (serialEdit_) serialEdit_->SetEnabled(on && serialToo);
  Enable(window_, kLoad, on && PlayType() == kPlayPicture);
  const bool item = new_ || (list_ && list_->GetCurSel() >= 0);
  Enable(window_, kOut, item);
  // Only offered with a single screen, where the projection has to take the operator's own,
  // monitor 0.
  Enable(window_, kFullScreen, QGuiApplication::screens().size() == 1);
}

bool CPreMtFrmPage3::SetPictureFile(const QString& path) {
  if (path.isEmpty()) return false;
  // The file is decoded as a test, and on failure the former picture stays. The photo table is not
  // touched until Save.
  if (QImage(path).isNull()) {
    ShowMessage(&window_, QString::fromLatin1(msgkey::kExecFail),
                QString::fromLatin1(msgkey::kTips));
    return false;
  }
  // The file may have changed on disk since it was last shown under this path.
  CPictureCache::Instance().Invalidate(path);
  picture_ = path;
  ShowPicture();
  FieldChanged();
  return true;
}

// Takes the start flag off the item that holds it now, so that it does not stay on two items.
// Nothing happens when no item has it or the holder is the current item itself.
void CPreMtFrmPage3::ClearPlayAtStartOfOthers() {
  CProjectionTable* table = Table();
  if (!table) return;
  _tagProjAgendar other{};
  std::string otherRich;
  if (!table->LoadPlayAtStart(other, &otherRich) || other.sn.Equals(record_.sn.Str())) return;
  other.playAtStart = 0;
  table->Save(other, &otherRich);  // its content stays as it was
  if (CListTextElementExUI* r = Row(RowOfSerial(MemberText(other.sn)))) {
    // ColumnText reads record_, so the other item is put there for one call and the edited record
    // is brought back right after.
    const _tagProjAgendar mine = record_;
    record_ = other;
    r->SetText(2, ColumnText(2));
    record_ = mine;
  }
}

bool CPreMtFrmPage3::Save() {
  if (!editing_ || !Frame()) return false;
  CollectControls();
  modified_ = false;
  const QString serial = TypedSerial();
  CPhotoTable& photos = Frame()->Database().Photos();
  // A copy is needed unless the picture is the built-in one or already lies under this item's
  // name. A new item 3 with a chosen file is stored as ProjectionImage3; saving it again with that
  // picture skips the block.
  if (record_.isPhoto && !IsWelcome(picture_) && !serial.isEmpty() && picture_ != Stored(serial)) {
    const std::string name = Stored(serial).toStdString();
    bool stored = false;
    // The file on disk comes first, then the photo table: when item 3 becomes 5, picture_ is
    // ProjectionImage3 and its bytes are copied to ProjectionImage5.
    if (QFile::exists(picture_)) {
      stored = photos.StoreFile(picture_.toStdString(), name);
    } else if (const int64_t size = photos.Size(picture_.toStdString()); size > 0) {
      // The stored picture of an item that was renumbered.
      std::string bytes(std::size_t(size), '\0');
      stored = photos.Read(picture_.toStdString(), bytes.data(), bytes.size()) &&
               photos.StoreBytes(name, bytes.data(), bytes.size());
    }
    if (!stored) {
      Error("strSaveFail");
      return false;
    }
    CPictureCache::Instance().Invalidate(Stored(serial));
    // record_.path still holds the path from the first collect; the second one, in the common
    // save, takes this name over.
    picture_ = Stored(serial);
  }
  if (IsChecked(window_, kPlayCheck)) ClearPlayAtStartOfOthers();
  modified_ = true;  // the common save collects the controls once more
  if (!CPreMtFrmPageComm::Save()) return false;
  // A stored item goes to the projection at once; after a failed save nothing is sent.
  Project();
  return true;
}

bool CPreMtFrmPage3::DeleteTicked() {
  if (!list_ || editing_ || !AnyTicked()) return false;
  const int previous = list_->GetCurSel();
  // The pictures of ticked picture items go with them, except the built-in one.
  std::vector<std::string> pictures;
  // The names are gathered before the deletion, since the table cannot be asked for the paths once
  // the rows are gone.
  for (int i = 0; i < list_->GetCount(); ++i) {
    const CListTextElementExUI* row = Row(i);
    if (!row || !row->IsChecked(0) || !Table()) continue;
    const std::u16string sn = row->GetText(0).toStdU16String();
    std::u16string path;
    if (Table()->IsPicture(sn) && Table()->PathOf(sn, path)) {
      const QString p = QString::fromStdU16String(path);
      if (!IsWelcome(p)) pictures.push_back(p.toStdString());
    }
  }
  CProjectionSnapshot before;
  // Without a complete snapshot the deletion still goes on, only the undo is not offered.
  const bool undoable = Table() && Frame() && before.Take(*Table(), Frame()->Database().Photos());
  if (!CPreMtFrmPageComm::DeleteTicked()) return false;
  if (Frame()) {
    CPhotoTable& photos = Frame()->Database().Photos();
    // Must come before Renumber. If item 2 of three is deleted, item 3 becomes 2 and its picture
    // takes the name ProjectionImage2; removing the old ProjectionImage2 afterwards would delete
    // the moved picture.
    for (const std::string& p : pictures) {
      if (photos.Exists(p)) photos.Remove(p);
      CPictureCache::Instance().Invalidate(QString::fromStdString(p));
    }
  }
  // The pictures follow their items to their new serials.
  std::vector<std::string> moved;
  if (Table() && Frame()) Table()->Renumber(&Frame()->Database().Photos(), &moved);
  // With item 2 of four gone, 3 and 4 become 2 and 3, so the cache may hold the picture of the
  // former item 3 under the name now used by the former item 4.
  for (const std::string& name : moved)
    CPictureCache::Instance().Invalidate(QString::fromStdString(name));
  FillList();
  // Stays on the same row, or on the last one when the list got too short: row 4 of five rows with
  // two deleted gives min(4, 2) = 2. An empty list gives -1 and nothing is loaded.
  const int target = std::min(previous, list_->GetCount() - 1);
  SelectRowQuietly(target);
  if (target >= 0) LoadRow(target);
  SetButtons(kAfterDelete);
  CProjectionSnapshot after;
  // Undo is offered only when the table really got smaller. The callback holds copies of both
  // snapshots, so it still works after this method has returned.
  if (undoable && after.Take(*Table(), Frame()->Database().Photos()) &&
      after.Size() < before.Size())
    Note()->ShowWithUndo(Text("ag_txt_deleted").arg(before.Size() - after.Size()),
                         [this, before, after] { return UndoDelete(before, after); });
  return true;
}

bool CPreMtFrmPage3::UndoDelete(const CProjectionSnapshot& before,
                                const CProjectionSnapshot& after) {
  if (IsEditing()) {
    Tip("strSaveOrDiscardFirst");
    return false;
  }
  if (!Table() || !Frame()) return false;
  CPhotoTable& photos = Frame()->Database().Photos();
  // Putting the old list back over later changes would lose them.
  CProjectionSnapshot now;
  if (!now.Take(*Table(), photos) || !(now == after)) {
    Tip("ag_txt_undo_stale");
    return false;
  }
  std::vector<std::string> touched;
  const bool restored = before.Restore(*Table(), photos, &touched);
  // Done before the result is tested, as a restore that fails may already have changed some
  // pictures and rows.
  for (const std::string& name : touched)
    CPictureCache::Instance().Invalidate(QString::fromStdString(name));
  FillList();
  if (!restored) {
    Error("strSaveFail");
    return false;
  }
  SetButtons(kAfterFill);
  PostListChanged(false);
  Note()->Show(Text("ag_txt_restored").arg(before.Size() - after.Size()));
  return true;
}

// Looks in three places in turn: a file on disk, the photo table, then the picture cache. The last
// has only pixels, so they are encoded as PNG. Rich text items, and pictures found nowhere, give
// an empty array.
QByteArray CPreMtFrmPage3::PictureBytes() const {
  if (!record_.isPhoto) return {};
  if (QFile f(picture_); QFile::exists(picture_) && f.open(QIODevice::ReadOnly)) return f.readAll();
  if (Frame()) {
    CPhotoTable& photos = Frame()->Database().Photos();
    if (const int64_t size = photos.Size(picture_.toStdString()); size > 0) {
      QByteArray bytes(qsizetype(size), '\0');
      if (photos.Read(picture_.toStdString(), bytes.data(), std::size_t(size))) return bytes;
    }
  }
  // The built-in picture of the skin.
  const QPixmap pm = CPictureCache::Instance().Get(picture_);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!pm.isNull() && buffer.open(QIODevice::WriteOnly)) pm.save(&buffer, "PNG");
  return bytes;
}

void CPreMtFrmPage3::Project() {
  IProjection* projection = Frame() ? Frame()->Projection() : nullptr;
  if (projection) projection->ProjectItem(record_, PictureBytes(), richText_);
}

// The ending is tested without regard to case: notes becomes notes.rtf, while Notes.RTF stays as
// it is.
QString CPreMtFrmPage3::RtfFileName(const QString& chosen) {
  return chosen.toLower().endsWith(QLatin1String(".rtf")) ? chosen
                                                          : chosen + QStringLiteral(".rtf");
}

bool CPreMtFrmPage3::LoadRtfFile(const QString& path) {
  // A regular file of bounded size only: a pipe would hold the window, a device never end.
  constexpr std::size_t kMaxRtfBytes = 64 * 1024 * 1024;
  std::string bytes;
  if (!editor_ || ReadRegularFile(QFile::encodeName(path).toStdString(), kMaxRtfBytes, bytes) !=
                      RegularFileRead::Ok) {
    ShowExecResult(&window_, false);
    return false;
  }
  rtf::ReadReport report;
  // The result is not looked at: a damaged file shows in the report and brings a warning, but the
  // document counts as changed and the method returns true.
  rtf::Load(QByteArray(bytes.data(), qsizetype(bytes.size())), *editor_->document(), &report);
  FieldChanged();
  if (report.Damaged())
    ShowMessage(&window_, QStringLiteral("ag_rtf_damaged"), QString::fromLatin1(msgkey::kWarn),
                MsgButtons::Ok, MsgIcon::Warning);
  return true;
}

bool CPreMtFrmPage3::SaveRtfFile(const QString& chosen, QString* written) {
  if (!editor_ || chosen.isEmpty()) return false;
  const QString name = RtfFileName(chosen);
  QFile f(name);
  const QByteArray data = rtf::Save(*editor_->document());
  const bool ok =
      f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
  if (!ok) ShowExecResult(&window_, false);
  if (written) *written = name;
  return ok;
}

void CPreMtFrmPage3::OpenMenu(const QPoint& globalPos) {
  // EnableFields makes the editor read-only outside editing, which also keeps this menu closed.
  if (!editor_ || editor_->isReadOnly()) return;
  if (auto* menu = window_.FindControl<CMenuUI>(QStringLiteral("agendar_menu_rich")))
    menu->ShowAt(globalPos, &window_);
}

void CPreMtFrmPage3::MenuEntry(const QString& name) {
  if (!editor_) return;
  QTextCursor cursor = editor_->textCursor();
  auto align = [&](Qt::Alignment a) {
    QTextBlockFormat f;
    f.setAlignment(a);
    cursor.mergeBlockFormat(f);
  };
  if (name == QLatin1String("nutrc_center")) {
    align(Qt::AlignHCenter);
  } else if (name == QLatin1String("nutrc_left")) {
    align(Qt::AlignLeft);
  } else if (name == QLatin1String("nutrc_right")) {
    align(Qt::AlignRight);
  } else if (name == QLatin1String("nutrc_bulled")) {
    // Works as a switch. Taking a block out of a list leaves it with the list's indent, so both
    // indents are set to 0 to bring the paragraph back to the margin.
    if (QTextList* list = cursor.currentList()) {
      list->remove(cursor.block());
      QTextBlockFormat f = cursor.blockFormat();
      f.setIndent(0);
      f.setTextIndent(0);
      cursor.setBlockFormat(f);
    } else {
      QTextListFormat f;
      f.setStyle(QTextListFormat::ListDisc);
      f.setIndent(1);
      cursor.createList(f);
    }
  } else if (name == QLatin1String("nutrc_load")) {
    const QString path =
        ShowOpenFileDialog(&window_, QString::fromLatin1(msgkey::kOpen),
                           FileFilter(&window_, QStringLiteral("RTF"), QStringLiteral("*.rtf")));
    if (!path.isEmpty()) LoadRtfFile(path);
    // Leaves without the FieldChanged below, because LoadRtfFile reports the change itself and a
    // cancelled dialog changes nothing.
    return;
  } else if (name == QLatin1String("nutrc_save")) {
    // The question about an existing file is about the name written, ".rtf" appended.
    const QString path =
        ChooseExportFile(&window_, QString::fromLatin1(msgkey::kSave),
                         FileFilter(&window_, QStringLiteral("RTF"), QStringLiteral("*.rtf")), {},
                         {}, [](const QString& chosen) { return RtfFileName(chosen); });
    if (!path.isEmpty()) SaveRtfFile(path);
    return;
  } else if (name == QLatin1String("nutrc_backcor")) {
    const auto chosen = CToolkit::Dialogs().GetColor(
        &window_, ToColor(editor_->property("zelRichBackground").toUInt()), Text("ag_colour"));
    if (!chosen) return;
    SetEditorBackground(FromColor(*chosen));
  } else if (name == QLatin1String("nutrc_fontset")) {
    const auto chosen =
        CToolkit::Dialogs().GetFont(&window_, cursor.charFormat().font(), Text("ag_font"));
    if (!chosen) return;
    QTextCharFormat f;
    f.setFont(*chosen);
    // The cursor is a copy and formats the selected text; the call on the editor makes text typed
    // next use the font too.
    cursor.mergeCharFormat(f);
    editor_->mergeCurrentCharFormat(f);
  } else {
    return;
  }
  FieldChanged();
}

bool CPreMtFrmPage3::Notify(TNotifyUI& msg) {
  const QString& type = msg.sType;
  const QString& name = msg.sSenderName;
  if (type == QLatin1String("itemclick") && name.startsWith(QLatin1String("nutrc_"))) {
    MenuEntry(name);
    return true;
  }
  if (type == QLatin1String("click")) {
    IProjection* projection = Frame() ? Frame()->Projection() : nullptr;
    if (name == QLatin1String(kLoad)) {
      if (editing_)
        SetPictureFile(ShowOpenFileDialog(
            &window_, QString::fromLatin1(msgkey::kOpen),
            QStringLiteral("%1(bmp,jpg,png,gif,pic,psd) (*.jpg *.png *.gif *.bmp *.pic *.psd)")
                .arg(Text("main_txt_all_pictrue"))));
    } else if (name == QLatin1String(kFullScreen)) {
      if (projection) projection->PlaceOnMonitor(0);
    } else if (name == QLatin1String(kOut)) {
      // The controls are read first, so the item goes out as it stands in the form, saved or not.
      CollectControls();
      Project();
    } else if (name == QLatin1String("projection_btn_show_scr")) {
      if (projection) projection->ShowProjection(true);
    } else if (name == QLatin1String("projection_btn_hide_scr")) {
      if (projection) projection->ShowProjection(false);
    } else {
      return false;
    }
    return true;
  }
  if (type == QLatin1String("itemselect") && playType_ &&
      msg.pSender == static_cast<CControlUI*>(playType_)) {
    // Selections made by the page itself while quiet_ is set are not edits.
    if (!quiet_) {
      ShowPlayType(PlayType());
      FieldChanged();
    }
    return true;
  }
  if (type == QLatin1String("itemselect") && monitors_ &&
      msg.pSender == static_cast<CControlUI*>(monitors_)) {
    if (!quiet_) {
      // The projection moves to the chosen monitor at once, before the item is saved.
      record_.screenIndex = uint8_t(std::max(0, monitors_->GetCurSel()));
      if (IProjection* p = Frame() ? Frame()->Projection() : nullptr)
        p->PlaceOnMonitor(record_.screenIndex + 1);
      FieldChanged();
      SetButtons(kFieldChanged);
    }
    return true;
  }
  // The shared prefix covers the title, the serial edit and the rich text editor.
  if ((type == QLatin1String("selectchanged") && name == QLatin1String(kPlayCheck)) ||
      (type == QLatin1String("textchanged") && name.startsWith(QLatin1String("projection_")))) {
    FieldChanged();
    return true;
  }
  return CPreMtFrmPageComm::Notify(msg);
}
