// The layout page's seat layout files: export and import of "*.mtseat" (hall/SeatLayoutFile.h).
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <map>
#include <set>

#include "app/ExportFileChoice.h"
#include "app/CWaitDlg.h"
#include "app/IMainFrame.h"
#include "app/ShowMessage.h"
#include "data/CMeetDatabase.h"
#include "hall/CPremeetHall.h"
#include "hall/CPremeetHallContainerUI.h"
#include "hall/CPremeetHallPage1.h"
#include "hall/SeatLayoutFile.h"
#include "meeting/SeatText.h"
#include "meeting/WaitCursor.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CToolkit.h"

namespace {

// The skin's own pictures ("Pic_Mem_Normal.bmp", ...) exist on every installation; every other
// picture a layout names (a file chosen on this machine, a picture the database keeps) must
// travel in the file.
bool IsSkinPicture(const QString& name) {
  const bool fullPath = QDir::isAbsolutePath(name) || name.contains(QLatin1Char(':'));
  return !fullPath && !CPictureCache::FindFile(name).isEmpty();
}

QString SeatFileFilter(CSkinWindow* owner) {
  return QStringLiteral("%1 (*.mtseat)")
      .arg(LookupText(owner, QStringLiteral("strMeetSeatConfigFile")));
}

// The bytes of a picture the layout names: its file as it is, else the copy the database keeps,
// else the picture cache's image. Empty when the picture is nowhere.
QByteArray PictureBytes(const QString& name) {
  if (CPictureCache::Instance().Get(name).isNull()) return {};
  if (const QString path = CPictureCache::FindFile(name); !path.isEmpty()) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) return file.readAll();
  }
  if (IMainFrame* frame = GetMainFrame(); frame && frame->Database().IsOpen()) {
    const std::string key = name.toStdString();
    const int64_t size = frame->Database().Photos().Size(key);
    QByteArray bytes(qsizetype(std::max<int64_t>(size, 0)), '\0');
    if (size > 0 && frame->Database().Photos().Read(key, bytes.data(), std::size_t(size)))
      return bytes;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  CPictureCache::Instance().Get(name).save(&buffer, "PNG");
  return png;
}

void Refuse(CSkinWindow* owner, SeatFileResult result) {
  ShowMessage(owner, QString::fromLatin1(SeatFileMessageKey(result)),
              QString::fromLatin1(msgkey::kError), MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace

void CPremeetHallPage1::ExportSeatFileAsked() {
  // Asked about the name written, ".mtseat" appended.
  const QString path =
      ChooseExportFile(&hall_, QString::fromLatin1(msgkey::kSave), SeatFileFilter(&hall_),
                       QStringLiteral("mtseat"), {}, WithSeatFileSuffix);
  if (!path.isEmpty()) ExportSeatFile(path);
}

void CPremeetHallPage1::ImportSeatFileAsked() {
  const QString chosen =
      ShowOpenFileDialog(&hall_, QString::fromLatin1(msgkey::kOpen), SeatFileFilter(&hall_));
  if (!chosen.isEmpty()) ImportSeatFile(chosen);
}

bool CPremeetHallPage1::ExportSeatFile(const QString& path) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || container_ == nullptr) return false;
  Save();  // the file carries what the parameter block holds
  const _tagPar& par = frame->Par();
  SeatFileResult result;
  {
    WaitCursor wait;
    SeatLayoutData layout;
    layout.width = par.hallWidth;
    layout.height = par.hallHeight;
    layout.seats.assign(par.seats + 1, par.seats + 1 + kMaxUnitAddress);
    if (frame->Database().IsOpen()) {
      const CInterpreterSeats& interpreters = frame->Database().InterpreterSeats();
      for (int a = kFirstInterpreterAddress; a <= kLastInterpreterAddress; ++a)
        if (interpreters.Seat(a).address == a) layout.interpreters.push_back(interpreters.Seat(a));
    }
    const QString background = RecordQString(par.hallBackground);
    // The background always travels when it can be had: the file has no other place for its
    // name, and a hall without one imports as a hall without background.
    if (!background.isEmpty()) {
      QByteArray bytes = PictureBytes(background);
      if (!bytes.isEmpty()) layout.pictures.push_back({true, background, std::move(bytes)});
    }
    // Each picture once: the importer finds a picture by its name.
    std::set<QString> stored;
    std::vector<_tagSeatProp> all = layout.seats;
    all.insert(all.end(), layout.interpreters.begin(), layout.interpreters.end());
    for (const _tagSeatProp& seat : all) {
      for (const _tagSeatStateEntry& state : seat.states) {
        const QString name = RecordQString(state.picture);
        if (name.isEmpty() || IsSkinPicture(name) || !stored.insert(name).second) continue;
        QByteArray bytes = PictureBytes(name);
        if (!bytes.isEmpty()) layout.pictures.push_back({false, name, std::move(bytes)});
      }
    }
    result = WriteSeatLayoutFile(path, layout);
  }
  if (result != SeatFileResult::Ok) {
    Refuse(&hall_, result);
    return false;
  }
  ShowExecResult(&hall_, true);
  return true;
}

bool CPremeetHallPage1::ImportSeatFile(const QString& path) {
  IMainFrame* frame = GetMainFrame();
  if (frame == nullptr || container_ == nullptr) return false;
  // Read on a worker behind the wait window: a large file keeps the window answering.
  SeatLayoutData in;
  SeatFileResult result = SeatFileResult::NotDatabase;
  CWaitDlg::Run(&hall_, [&](CWaitDlg&) {
    result = ReadSeatLayoutFile(path, in);
    return 0;
  });
  WaitCursor wait;

  // Everything is checked before the hall changes: the pictures the layout names must load,
  // and their names (in the layout's own name space) must fit their fields.
  std::set<QString> named;
  std::vector<_tagSeatProp*> allSeats;
  for (_tagSeatProp& seat : in.seats) allSeats.push_back(&seat);
  for (_tagSeatProp& seat : in.interpreters) allSeats.push_back(&seat);
  for (const _tagSeatProp* seat : allSeats)
    for (const _tagSeatStateEntry& state : seat->states)
      if (const QString name = RecordQString(state.picture);
          !name.isEmpty() && !IsSkinPicture(name))
        named.insert(name);
  for (const QString& name : named)
    if (SeatFilePictureName(name).size() >= int(decltype(_tagSeatStateEntry::picture)::kUnits))
      result = SeatFileResult::BadPicture;
  const SeatLayoutPicture* background = nullptr;
  std::map<QString, QPixmap> pictures;  // the first row of each name, as the seats look it up
  for (const SeatLayoutPicture& p : in.pictures) {
    if (result != SeatFileResult::Ok) break;
    const bool isBackground = p.background && background == nullptr;
    const QString stored = IsSkinPicture(p.name) ? p.name : SeatFilePictureName(p.name);
    if (isBackground && stored.size() >= int(decltype(_tagPar::hallBackground)::kUnits)) {
      result = SeatFileResult::BadPicture;
      break;
    }
    if (isBackground) background = &p;
    // A skin picture of that name is used as this installation has it, never replaced.
    if (IsSkinPicture(p.name)) continue;
    if (!isBackground && (named.count(p.name) == 0 || pictures.count(p.name) != 0)) continue;
    QPixmap pixmap;
    if (!pixmap.loadFromData(p.bytes)) {
      result = SeatFileResult::BadPicture;
      break;
    }
    pictures.emplace(p.name, std::move(pixmap));
  }
  if (result != SeatFileResult::Ok) {
    Refuse(&hall_, result);
    return false;
  }

  // The operator says yes to what replaces the hall; the seats and pictures are counted as
  // they will be shown.
  int seatCount = 0;
  for (const _tagSeatProp& seat : in.seats)
    seatCount += seat.IsPlaced() && seat.address >= 1 && seat.address <= kMaxUnitAddress;
  seatCount += int(in.interpreters.size());
  const int pictureCount = int(pictures.size());
  const QString fileName = QFileInfo(path).fileName();
  const auto say = [&](const char* key, MsgButtons buttons, MsgIcon icon) {
    return CToolkit::Dialogs().MessageBox(
        &hall_,
        LookupText(&hall_, QString::fromLatin1(key)).arg(fileName).arg(seatCount).arg(pictureCount),
        LookupText(&hall_, QString::fromLatin1(msgkey::kTips)), buttons, icon);
  };
  if (say("mthl_txt_seat_replace_ask", MsgButtons::OkCancel, MsgIcon::Question) != IDOK)
    return false;

  _tagPar& par = frame->Par();
  SetHallSize(in.width, in.height);
  // The pictures serve under their names in the layout's name space, although no such files
  // exist here; the database keeps a copy, so the seat maps find them after the next start too.
  for (const SeatLayoutPicture& p : in.pictures) {
    auto it = pictures.find(p.name);
    if (it == pictures.end()) continue;
    const QString stored = SeatFilePictureName(p.name);
    if (frame->Database().IsOpen())
      frame->Database().Photos().StoreBytes(stored.toStdString(), p.bytes.constData(),
                                            std::size_t(p.bytes.size()));
    CPictureCache::Instance().Invalidate(stored);
    CPictureCache::Instance().Insert(stored, it->second);
    pictures.erase(it);
  }
  for (_tagSeatProp* seat : allSeats)
    for (_tagSeatStateEntry& state : seat->states)
      if (const QString name = RecordQString(state.picture); named.count(name) != 0)
        SetRecordText(state.picture, SeatFilePictureName(name));

  current_ = nullptr;
  QWidget* content = container_->ContentWidget();
  content->setUpdatesEnabled(false);
  for (CUnitMeetLayoutCanDrag* seat : Seats()) container_->Remove(seat, true);
  content->setUpdatesEnabled(true);
  std::copy(in.seats.begin(), in.seats.end(), par.seats + 1);
  // The file's interpreter seats, or none: the hall is the file's.
  if (frame->Database().IsOpen()) {
    CInterpreterSeats& interpreters = frame->Database().InterpreterSeats();
    interpreters.Clear();
    for (const _tagSeatProp& seat : in.interpreters) interpreters.Seat(seat.address) = seat;
  }
  FillFromPar();

  // The file's background, or none when it has none: the hall is the file's.
  if (background != nullptr) {
    const QString name =
        IsSkinPicture(background->name) ? background->name : SeatFilePictureName(background->name);
    SetRecordText(par.hallBackground, name);
    container_->SetBkImage(name);
    background_ = name;
    PostHallBackground();
  } else {
    ClearBackground();
  }
  UpdatePanel();
  Save();
  say("mthl_txt_seat_imported", MsgButtons::Ok, MsgIcon::Information);
  return true;
}
