// The unit popup: placement, the member card, the captions by live state, the camera buttons
// and the levels.
#include <QTest>

#include "MeetingFixture.h"
#include "QtTestEnv.h"
#include "comm/CameraControl.h"
#include "meeting/CAgendarUnitCont.h"
#include "meeting/CMeetControl.h"
#include "meeting/CUnitAgendarMem.h"
#include "meeting/SeatText.h"
#include "toolkit/CButtonUI.h"
#include "toolkit/CSliderUI.h"

using PopupTest = MeetingTest;

namespace {
// Only the address and the window are filled in, so the popup sees a seat without a member.
SeatPopupInfo Unit(int address, QWidget* window) {
  SeatPopupInfo info;
  info.address = address;
  info.window = window;
  return info;
}
QString TextOf(CAgendarUnitCont* p, const char* name) {
  return p->FindControl(QString::fromLatin1(name))->GetText();
}
}  // namespace

TEST_F(PopupTest, OpensUpAndLeftNearTheLowerRightCorner) {
  const QSize client(1000, 700), size(392, 356);
  // Each axis is decided on its own. From (100, 100) the popup ends at (492, 456), inside 1000 x
  // 700, so it stays at the point.
  EXPECT_EQ(CAgendarUnitCont::Placement(client, QPoint(100, 100), size), QPoint(100, 100));
  // 900 + 392 = 1292 passes the width and 650 + 356 = 1006 passes the height, so both axes flip
  // and the popup starts at (508, 294).
  EXPECT_EQ(CAgendarUnitCont::Placement(client, QPoint(900, 650), size),
            QPoint(900 - 392, 650 - 356));
  // Only the width overflows here, and only the height in the next case, so just that one axis
  // flips.
  EXPECT_EQ(CAgendarUnitCont::Placement(client, QPoint(900, 100), size), QPoint(900 - 392, 100));
  EXPECT_EQ(CAgendarUnitCont::Placement(client, QPoint(100, 650), size), QPoint(100, 650 - 356));

  CMeetControl* w = frame->Meet();
  CAgendarUnitCont* popup = frame->Popup();
  w->show();
  // A right click on a seat shows the popup in the window, 10 pixels up and left of the mouse.
  CUnitAgendarMem* seat = w->SeatOf(5);
  ASSERT_TRUE(seat->ShowPopupAt(QPoint(20, 20)));
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->parentWidget(), w);
  EXPECT_EQ(popup->pos(), seat->mapTo(w, QPoint(20, 20)) - QPoint(10, 10));
  EXPECT_EQ(popup->Info().address, 5);
  // Escape hides the popup but does not delete it; the same object is shown again below.
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());

  popup->ShowForSeat(w->width() - 20, w->height() - 20, Unit(5, w));
  // QRect::bottomRight() lies one pixel inside the true corner (left + width - 1), hence the added
  // (1, 1). With both axes flipped, that corner meets the requested point.
  EXPECT_EQ(popup->geometry().bottomRight() + QPoint(1, 1),
            QPoint(w->width() - 20, w->height() - 20));
}

TEST_F(PopupTest, MemberCardAndDefaults) {
  CMeetControl* w = frame->Meet();
  CAgendarUnitCont* popup = frame->Popup();
  popup->ShowForSeat(10, 10, w->SeatOf(9)->PopupInfo());
  const _tagUnitMemberProp& m = frame->Par().members[9];
  EXPECT_EQ(TextOf(popup, "agmct_mem_name"), RecordQString(m.name));
  EXPECT_EQ(TextOf(popup, "agmct_mem_post"), RecordQString(m.post));
  EXPECT_EQ(TextOf(popup, "agmct_meet_name"),
            frame->GetText(QStringLiteral("strSn")) + QStringLiteral(":9  ID:9"));
  EXPECT_EQ(popup->PhotoName(), QStringLiteral("MemberImage9")) << "the stored photo";

  // No member at all: the default texts and the picture by sex.
  SeatPopupInfo none = Unit(44, w);
  popup->ShowForSeat(10, 10, none);
  EXPECT_EQ(TextOf(popup, "agmct_mem_name"), frame->GetText(QStringLiteral("strUnitName")));
  EXPECT_EQ(TextOf(popup, "agmct_mem_post"), frame->GetText(QStringLiteral("strPost")));
  EXPECT_EQ(TextOf(popup, "agmct_mem_delegation"), frame->GetText(QStringLiteral("strDelgation")));
  EXPECT_EQ(popup->PhotoName(), QStringLiteral("Men.png"));
  // The sex alone now decides the picture. A photo name that is not in the database must not be
  // used, so the popup falls back just as it does with no name.
  none.sex = 1;
  none.photo = QStringLiteral("MemberImage999");  // named but not stored
  popup->ShowForSeat(10, 10, none);
  EXPECT_EQ(popup->PhotoName(), QStringLiteral("Women.png"));
}

TEST_F(PopupTest, CameraButtonsNeedValidPresets) {
  CMeetControl* w = frame->Meet();
  CAgendarUnitCont* popup = frame->Popup();
  w->show();
  _tagCenterPar& c = frame->Par().center;
  // This covers 4668 - 572 = 4096 bytes, room for 512 entries of 8 bytes like the two written
  // below. Filled with 0xFF they hold no valid preset, so both camera buttons must be disabled.
  std::fill(c.bytes + 572, c.bytes + 4668, uint8_t(0xFF));
  // Model 3 has both the camera buttons and the re-sign-in button, so the disabled state above
  // comes from the presets and not from the model.
  frame->Npar().bytes[NparOffsets::kModel] = 3;
  popup->ShowForSeat(10, 10, Unit(6, w));
  auto* track = popup->FindControl<CButtonUI>(QStringLiteral("agcmt_btn_track"));
  auto* overview = popup->FindControl<CButtonUI>(QStringLiteral("agcmt_btn_forceground"));
  EXPECT_FALSE(track->isEnabled());
  EXPECT_FALSE(overview->isEnabled());
  EXPECT_TRUE(popup->FindControl(QStringLiteral("agcmt_btn_resign"))->IsVisible());

  // Pelco-D presets for unit 6 and the overview (type 2, camera 1, preset 6 / 1).
  c.bytes[544 + 4 * 2 + 2] = 128;
  // The two offsets come to 554 and 555, the last two bytes of the third four-byte entry counted
  // from 544.
  c.bytes[544 + 4 * 2 + 3] = 32;
  const uint8_t unit6[8] = {2, 1, 6, 0, 0, 0, 0, 0}, overviewPreset[8] = {2, 1, 1, 0, 0, 0, 0, 0};
  // Slot 6 belongs to unit 6 and slot 0 to the overview; each button depends on its own slot.
  std::copy(unit6, unit6 + 8, c.Preset(6));
  std::copy(overviewPreset, overviewPreset + 8, c.Preset(0));
  // Writing the blocks sends the popup no message, so it is shown again to take up the new
  // presets.
  popup->ShowForSeat(10, 10, Unit(6, w));
  EXPECT_TRUE(track->isEnabled());
  EXPECT_TRUE(overview->isEnabled());
  frame->sent.clear();
  QTest::mouseClick(track, Qt::LeftButton);
  // LastSent() gives null when no such command went out, so the assert has to come before the
  // payload is read.
  ASSERT_NE(frame->LastSent(0x58), nullptr);
  EXPECT_EQ(frame->LastSent(0x58)->payload.back(), 0);
  EXPECT_EQ(frame->LastSent(0x58)->payload[frame->LastSent(0x58)->payload.size() - 2], 6);

  // Model 1 has no cameras; model 0 no re-sign-in.
  frame->Npar().bytes[NparOffsets::kModel] = 1;
  popup->ShowForSeat(10, 10, Unit(6, w));
  EXPECT_FALSE(track->IsVisible());
  EXPECT_FALSE(popup->FindControl(QStringLiteral("agcmt_btn_resign"))->IsVisible());
  frame->Npar().bytes[NparOffsets::kModel] = 0;
  popup->ShowForSeat(10, 10, Unit(6, w));
  EXPECT_TRUE(track->IsVisible());
  EXPECT_FALSE(popup->FindControl(QStringLiteral("agcmt_btn_resign"))->IsVisible());
}

TEST_F(PopupTest, MicrophoneAndSpeakingButtonsAndLevels) {
  CMeetControl* w = frame->Meet();
  CAgendarUnitCont* popup = frame->Popup();
  w->show();
  // Being on list A means the microphone of unit 14 is open, so the button offers to close it.
  frame->SetLists({14}, {});
  popup->ShowForSeat(10, 10, Unit(14, w));
  auto* mic = popup->FindControl<CButtonUI>(QStringLiteral("agcmt_btn_openclose"));
  EXPECT_EQ(mic->text(), frame->GetText(QStringLiteral("strClose")));
  frame->sent.clear();
  QTest::mouseClick(mic, Qt::LeftButton);
  EXPECT_EQ(frame->LastSent(0x45)->payload, (std::vector<uint8_t>{0x55, 14, 0}));
  // The lists change while the popup is open: the caption follows.
  frame->SetLists({}, {});
  // SetLists() changes only the memory, and this message makes the popup read it again. The
  // caption is checked without Drain(), so the message must be handled before SendMessage()
  // returns.
  popup->SendMessage(0x52D /* UM_UNIT_LISTS */);
  EXPECT_EQ(mic->text(), frame->GetText(QStringLiteral("strOpen")));

  // Speaking allowed: a click forbids, the next allows.
  frame->Par().center.bytes[7 + 14] |= 0x08;
  // The bit is set in both blocks, the stored setting (byte 7 + 14 = 21 of the center block) and
  // the live unit flags, so that they agree when the popup opens.
  frame->Npar().bytes[NparOffsets::kUnitFlags + 14] |= 0x08;
  popup->ShowForSeat(10, 10, Unit(14, w));
  auto* speak = popup->FindControl<CButtonUI>(QStringLiteral("agcmt_btn_micendis"));
  QTest::mouseClick(speak, Qt::LeftButton);
  // Forbidding sends 0x5A and clears bit 0x08 in the stored setting; allowing sends 0xA5 and sets
  // it again. No emulator is connected, and replyOk, true by default, lets these commands succeed.
  EXPECT_EQ(frame->LastSent(0x0D)->payload, (std::vector<uint8_t>{14, 0, 0x5A}));
  EXPECT_EQ(frame->Par().center.bytes[7 + 14] & 0x08, 0);
  QTest::mouseClick(speak, Qt::LeftButton);
  EXPECT_EQ(frame->LastSent(0x0D)->payload, (std::vector<uint8_t>{14, 0, 0xA5}));
  EXPECT_EQ(frame->Par().center.bytes[7 + 14] & 0x08, 0x08);
  // An absent unit: nothing is sent.
  frame->SetPresent({14}, false);
  // Without this the two 0x0D frames from the clicks above would still be counted. The popup is
  // not shown again either, so the click itself has to notice that the unit is gone.
  frame->sent.clear();
  QTest::mouseClick(speak, Qt::LeftButton);
  EXPECT_EQ(frame->CountSent(0x0D), 0);

  // Levels are stored and shown even when the command fails.
  frame->replyOk = false;
  auto* slider = popup->FindControl<CSliderUI>(QStringLiteral("syt_sld_vol_phone"));
  // Setting the value is enough to send the command; no mouse or key is needed. The 1 in the
  // payload is also the index in audio[14][1], and 17 is the level.
  slider->setValue(17);
  EXPECT_EQ(frame->LastSent(0x32)->payload, (std::vector<uint8_t>{14, 0, 1, 17}));
  EXPECT_EQ(frame->Par().audio[14][1], 17);
  EXPECT_EQ(TextOf(popup, "syt_lab_vol_phone"), QStringLiteral("17"));
}
