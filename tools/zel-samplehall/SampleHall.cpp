/*
 * Builds a ready-to-use demonstration database: a hall with numbered seats, a member with a drawn
 * portrait for each seat, the default agenda, one scheduled meeting and the login settings for a
 * local emulator. CreateSampleHallDatabase guards the file and reports the outcome, while
 * BuildSampleHall fills the open database. Seats, members and photos are tied together by one
 * running number, delegates first and chairmen after them, and the agendas are bound by walking
 * the seats in the same order. The parameter block is changed in memory throughout and written in
 * the last step.
 */
#include "tools/zel-samplehall/SampleHall.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "data/CMeetDatabase.h"
#include "data/HallSnapshot.h"
#include "data/MeetRecords.h"
#include "data/RecordDefaults.h"
#include "tools/zel-samplehall/SampleSignVote.h"

namespace {

struct Person {
  const char* name;
  const char* post;
  uint8_t sex;  // 0 man, 1 woman
};

// Delegates first, then the chairmen.
const Person kPeople[] = {
    {"Anna Berg", "Delegate", 1},     {"Li Wei", "Delegate", 0},
    {"Maria Rossi", "Rapporteur", 1}, {"Jonas Keller", "Delegate", 0},
    {"Chen Jing", "Delegate", 1},     {"Pedro Alves", "Delegate", 0},
    {"Sofia Lind", "Delegate", 1},    {"Tomás Novák", "Deputy head", 0},
    {"Wang Fang", "Delegate", 1},     {"David Cohen", "Delegate", 0},
    {"Elena Petrova", "Delegate", 1}, {"Omar Haddad", "Delegate", 0},
    {"Zhang Min", "Secretary", 1},    {"Lukas Meier", "Delegate", 0},
    {"Amina Diallo", "Delegate", 1},  {"Kenji Sato", "Delegate", 0},
    {"Nora Jensen", "Delegate", 1},   {"Carlos Ruiz", "Delegate", 0},
    {"Liu Yang", "Delegate", 0},      {"Hanna Virtanen", "Observer", 1},
    {"Marco Bianchi", "Delegate", 0}, {"Priya Nair", "Delegate", 1},
    {"Ivan Horvat", "Delegate", 0},   {"Zhao Lei", "Deputy head", 0},
    {"Claire Dubois", "Delegate", 1}, {"Ahmed Karim", "Delegate", 0},
    {"Eva Svensson", "Delegate", 1},  {"Sun Hao", "Delegate", 0},
    {"Julia Novak", "Delegate", 1},   {"Mateus Costa", "Delegate", 0},
    {"Yuki Tanaka", "Delegate", 1},   {"Peter Schmidt", "Treasurer", 0},
    {"Huang Xin", "Delegate", 1},     {"Leon Wagner", "Delegate", 0},
    {"Fatima Zahra", "Delegate", 1},  {"Oliver Brown", "Delegate", 0},
    {"Ingrid Holm", "Delegate", 1},   {"Wu Tao", "Delegate", 0},
    {"Lucia Moreno", "Delegate", 1},  {"Arjun Mehta", "Delegate", 0},
};
const Person kChairs[] = {
    {"Helena Fischer", "Chair", 1},
    {"Gao Ming", "Vice-chair", 0},
};
const char* const kDelegations[] = {"North Region", "East Region", "South Region", "West Region",
                                    "Capital District"};
// Runs parallel to kDelegations: the same index picks the name and the tint, so a delegation added
// to one array needs an entry in the other.
const QRgb kDelegationColours[] = {0x2F6FED, 0x1E9E5A, 0xE8A33D, 0x8E5BD6, 0x1F8FA3};

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The first letters of the first two words, so "Anna Berg" gives "AB" and a single word gives one
// letter. Empty parts are skipped, which keeps at(0) valid when a name has double spaces.
QString Initials(const QString& name) {
  QString out;
  for (const QString& part : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    out += part.at(0).toUpper();
  return out.left(2);
}

// A portrait in the style of the built-in member pictures, tinted by delegation.
QImage DrawPhoto(const Person& person, QRgb tint) {
  QImage img(240, 300, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient bg(0, 0, 0, 300);
  // The delegation colours carry no alpha byte. fromRgb ignores alpha and gives an opaque colour,
  // where fromRgba would make the tint fully transparent.
  const QColor t = QColor::fromRgb(tint);
  bg.setColorAt(0, t.lighter(185));
  bg.setColorAt(1, t.lighter(140));
  p.fillRect(img.rect(), bg);
  const QColor skin(0xE9, 0xC7, 0xA8);
  const QColor hair = person.sex ? QColor(0x5A, 0x3B, 0x2A) : QColor(0x3A, 0x33, 0x30);
  // Shoulders.
  QPainterPath body;
  body.moveTo(10, 300);
  body.cubicTo(14, 228, 60, 206, 120, 206);
  body.cubicTo(180, 206, 226, 228, 230, 300);
  body.closeSubpath();
  p.fillPath(body, t.darker(115));
  p.setBrush(skin);
  p.setPen(Qt::NoPen);
  p.drawRect(100, 160, 40, 54);
  // Long hair is painted before the face, so that the face ellipse covers its middle and only the
  // rim shows.
  if (person.sex) {
    p.setBrush(hair);
    p.drawEllipse(QRect(62, 62, 116, 150));
  }
  p.setBrush(skin);
  p.drawEllipse(QRect(74, 72, 92, 112));
  p.setBrush(hair);
  QPainterPath top;
  top.moveTo(72, 120);
  top.cubicTo(70, 56, 170, 56, 168, 120);
  top.cubicTo(150, 92, 100, 92, 72, 120);
  p.drawPath(top);
  if (!person.sex) {
    p.setBrush(Qt::white);
    QPolygon collar;
    collar << QPoint(96, 208) << QPoint(120, 240) << QPoint(144, 208);
    p.drawPolygon(collar);
  }
  QFont f(QStringLiteral("Noto Sans"));
  f.setPixelSize(28);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(255, 255, 255, 230));
  p.drawText(QRect(0, 250, 240, 44), Qt::AlignCenter, Initials(QString::fromUtf8(person.name)));
  return img;
}

// A light floor with the stage (chairmen's table) at the top and the delegates' rows below.
QImage DrawBackground(int width, int height, int stageBottom) {
  // No floor of its own: the seat map's theme colour shows through, and the stage and the aisle
  // are tints that read on a light map and a dark one alike.
  QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it is cleared before the translucent shapes are
  // blended onto it.
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Stage.
  QRectF stage(width * 0.2, 8, width * 0.6, stageBottom - 8);
  p.setPen(QPen(QColor(0x8E, 0x9A, 0xB3, 0x90), 1));
  p.setBrush(QColor(0x8E, 0x9A, 0xB3, 0x38));
  p.drawRoundedRect(stage, 14, 14);
  QFont f(QStringLiteral("Noto Sans"));
  f.setPixelSize(12);
  f.setBold(true);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  p.setFont(f);
  p.setPen(QColor(0x8E, 0x9A, 0xB3));
  p.drawText(stage.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("PODIUM"));
  // Aisle lines between the delegate blocks.
  p.setPen(QPen(QColor(0x8E, 0x9A, 0xB3, 0x70), 1, Qt::DashLine));
  p.drawLine(width / 2, stageBottom + 16, width / 2, height - 12);
  return img;
}

// Fills one seat record; address is the unit's, label the running number shown on the seat.
// InitNewSeat runs first, so that the values set after it are the ones that stay.
void MakeSeat(_tagSeatProp& seat, int kind, int address, int label, const QRect& r,
              const char16_t* title) {
  InitNewSeat(seat, kind);
  seat.title.Set(title);
  seat.address = uint16_t(address);
  seat.label.SetUtf8(std::to_string(label));
  seat.rect[0] = r.left();
  seat.rect[1] = r.top();
  // The right and bottom edges are left + width and top + height. QRect::right() would be one
  // less: left 40 and width 50 give 90 here, but 89 there.
  seat.rect[2] = r.left() + r.width();
  seat.rect[3] = r.top() + r.height();
  seat.fixedX = r.left();
  seat.fixedY = r.top();
  seat.seatNumber = uint16_t(label);
  seat.font.face.Set(u"Noto Sans");
  seat.font.size = 11;
  seat.font.bold = 1;
}

// Fills one member record from scratch. The delegation must be an index into kDelegations, and the
// photo name must match the one under which place() in BuildSampleHall stores the picture, for
// example "MemberImage7" for number 7.
void MakeMember(_tagUnitMemberProp& m, const Person& person, int number, int delegation) {
  ClearRecord(m);
  m.name.SetUtf8(person.name);
  m.post.SetUtf8(person.post);
  m.delegation.SetUtf8(kDelegations[delegation]);
  m.nation.SetUtf8("Sample");
  m.language.SetUtf8("English");
  m.number.SetUtf8(std::to_string(number));
  m.photo.SetUtf8("MemberImage" + std::to_string(number));
  m.sex = person.sex;
  m.seatNumber = uint16_t(number);
}

}  // namespace

// Needs an open database. Stops at the first failure, returns false and puts the reason in error
// when that is not null; what was stored up to then is not undone here, so the caller discards the
// file.
bool BuildSampleHall(CMeetDatabase& db, const SampleHallOptions& o, std::string* error) {
  using namespace samplehall;
  auto fail = [error](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  _tagPar& par = db.Par();
  // Out-of-range counts are brought into range rather than refused: at least one delegate,
  // possibly no chairman, and no more of either than there are addresses.
  const int delegates = std::clamp(o.delegates, 1, kMaxDelegateAddress);
  const int chairmen = std::clamp(o.chairmen, 0, kMaxUnitAddress - kMaxDelegateAddress);
  // Rounded up, so a partly filled last row counts: with ten to a row, 25 delegates need (25 + 9)
  // / 10 = 3 rows.
  const int rows = (delegates + kPerRow - 1) / kPerRow;
  const int perRow = std::min(delegates, kPerRow);
  const int stride = kSeatWidth + kGap;
  const int margin = 40;
  // The wider of the two groups decides. The delegates' row has gaps only between its seats, hence
  // one kGap less, plus 24 for the aisle.
  const int width =
      std::max(margin * 2 + perRow * stride - kGap + 24, 2 * margin + chairmen * stride);
  const int stageTop = 24, stageBottom = stageTop + kSeatHeight + 28;
  const int firstRow = stageBottom + 36;
  const int rowStride = kSeatHeight + 18;
  const int height = firstRow + rows * rowStride + 24;

  // Hall: size, background, seats.
  par.hallWidth = uint16_t(width);
  par.hallHeight = uint16_t(height);
  const QByteArray background = Png(DrawBackground(width, height, stageBottom));
  if (!db.Photos().StoreBytes(kBackgroundName, background.constData(),
                              std::size_t(background.size())))
    return fail("cannot store the hall background");
  par.hallBackground.SetUtf8(kBackgroundName);
  par.memberCardBackground.Clear();

  int number = 0;
  // Seats are stored by unit address, members by running number. The counter goes up with each
  // call, so the order of the calls decides who gets which number, and the first member is number
  // 1.
  auto place = [&](int address, int kind, const QRect& r, const Person& person, int delegation) {
    ++number;
    MakeSeat(par.seats[address], kind, address, number, r,
             kind == kUnitChairman ? u"Chair" : u"Delegate");
    MakeMember(par.members[number], person, number, delegation);
    const QByteArray photo = Png(DrawPhoto(person, kDelegationColours[delegation]));
    return db.Photos().StoreBytes("MemberImage" + std::to_string(number), photo.constData(),
                                  std::size_t(photo.size()));
  };
  for (int i = 0; i < delegates; ++i) {
    const int row = i / kPerRow, col = i % kPerRow;
    // An aisle in the middle of each row.
    const int x = margin + col * stride + (col >= perRow / 2 ? 24 : 0);
    // The forty names are reused in a larger hall: delegate 41 is Anna Berg again, with a number
    // and a photo record of her own.
    const Person& person = kPeople[i % std::size(kPeople)];
    // Addresses start at 1, hence i + 1. A whole row shares one delegation, and the sixth row
    // starts again with the first.
    if (!place(i + 1, kUnitDelegate, QRect(x, firstRow + row * rowStride, kSeatWidth, kSeatHeight),
               person, row % int(std::size(kDelegations))))
      return fail("cannot store a member photo");
  }
  // Centres the chairmen's row; the gap after the last seat is not part of its width.
  const int chairLeft = (width - (chairmen * stride - kGap)) / 2;
  for (int i = 0; i < chairmen; ++i) {
    // The chairmen belong to the last delegation in the list.
    if (!place(kFirstChairmanAddress + i, kUnitChairman,
               QRect(chairLeft + i * stride, stageTop + 14, kSeatWidth, kSeatHeight),
               kChairs[i % std::size(kChairs)], int(std::size(kDelegations)) - 1))
      return fail("cannot store a member photo");
  }

  // The default agenda binds the members to the seats.
  SetDefaultAgendaName(par);
  RebuildDefaultAgenda(par);
  // Gives the n-th placed seat, in address order, the n-th member. This matches the numbers from
  // place() only while the chairmen's addresses lie above the delegates' and no other seats are
  // placed: with 30 delegates, the first chairman's seat gets member 31.
  auto bind = [&](_tagMeetAgendar& agenda) {
    int n = 0;
    for (int a = 1; a <= kMaxUnitAddress; ++a) {
      if (!par.seats[a].IsPlaced()) continue;
      agenda.slots[a].member = par.members[++n];
    }
  };
  bind(par.defaultAgenda);

  // One scheduled meeting with the same seating.
  auto meeting = NewRecord<_tagMeetAgendar>();
  meeting->sn.SetUtf8(kMeetingSerial);
  meeting->name.SetUtf8("Spring plenary session");
  meeting->info.title.SetUtf8("Spring plenary session");
  meeting->info.place.SetUtf8("Main hall");
  meeting->info.participants.SetUtf8("All delegations");
  meeting->info.notes.SetUtf8("Opening, reports of the regions, discussion and votes.");
  meeting->info.start.year = 2026;
  meeting->info.start.month = 3;
  meeting->info.start.day = 16;
  meeting->info.start.hour = 9;
  // The end starts as a copy of the start, so only the hour differs: the meeting runs from 9 to 12
  // on the same day.
  meeting->info.end = meeting->info.start;
  meeting->info.end.hour = 12;
  meeting->state = kAgendaNotStarted;
  // The hall must be complete in par by now, since the snapshot is taken from it. The members are
  // bound afterwards, so that what bind writes to the slots stays.
  SnapshotHall(par, *meeting);
  bind(*meeting);
  if (!db.Meetings().Save(*meeting)) return fail("cannot store the sample meeting");
  std::string itemError;
  if (!AddSampleSignVoteItems(db, par, &itemError)) return fail(itemError.c_str());

  // Log in to the emulator on loopback over the network.
  par.ip[0] = 127;
  par.ip[1] = 0;
  par.ip[2] = 0;
  par.ip[3] = 1;
  par.port = o.port;
  par.interfaceIndex = 1;
  par.interfaceText.SetUtf8("TCP/IP");
  par.autoLogin = o.autoLogin ? 1 : 0;
  // Comes last, so that the seats, members, default agenda and login values set in par above are
  // all in what is written.
  if (!db.SaveBlocks()) return fail("cannot write the parameter block");
  return true;
}

// Returns 0 when the database was written or a file already exists at the path, and 1 when it
// could not be created or filled. An existing file is not even opened. The message is optional and
// tells these cases apart.
int CreateSampleHallDatabase(const std::string& path, const SampleHallOptions& options,
                             std::string* message) {
  if (QFileInfo::exists(QString::fromStdString(path))) {
    if (message) *message = "The database " + path + " exists already; it is left as it is.";
    return 0;
  }
  // The file is ours from here on: one that could not be filled goes again, so the next run
  // builds it afresh instead of finding a half-made hall "existing already". The settings file
  // beside it stays (it may hold the user's settings).
  const auto dropHalfMade = [&path] {
    QFile::remove(QString::fromStdString(path));
    // The journal goes too, or a leftover one would lie beside the new database of the next run.
    QFile::remove(QString::fromStdString(path + "-journal"));
  };
  CMeetDatabase db;
  db.Open(path);
  // Success is read from the state after Open. A failed attempt may still have left a file behind,
  // so that is removed as well.
  if (!db.IsOpen()) {
    dropHalfMade();
    if (message) *message = "Cannot create the database " + path + ".";
    return 1;
  }
  std::string error;
  if (!BuildSampleHall(db, options, &error)) {
    // Closed before the removal, because some platforms refuse to delete a file that is still
    // open.
    db.Close();
    dropHalfMade();
    if (message) *message = "Cannot fill the sample hall: " + error + ".";
    return 1;
  }
  db.Close();
  if (message)
    *message = "Sample hall written to " + path + ": " + std::to_string(options.delegates) +
               " delegates, " + std::to_string(options.chairmen) +
               " chairmen, emulator at 127.0.0.1:" + std::to_string(options.port) + ".";
  return 0;
}
