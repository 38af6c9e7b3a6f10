/*
 * Fills the projection's speaker page from one card at a time. Find looks up the labels once and
 * keeps the window, which must outlive this object; Show then writes a card into them and calls
 * Fit, so that the type suits the window's height before the texts appear. The name and the time
 * are required, and without them Show and Fit do nothing, while the other controls may be missing
 * and are tested one by one. Texts come from the window's own table, with an English fallback.
 */
#include "display/CSpeakerPage.h"

#include <algorithm>

#include "data/SpeakerReport.h"
#include "display/StyleOnce.h"
#include "toolkit/CLabelUI.h"
#include "toolkit/CPictureCache.h"
#include "toolkit/CSkinWindow.h"

namespace {
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kMuted(0x9F, 0xB0, 0xCC);
const QColor kAmber(0xE8, 0xA3, 0x3D);
const QColor kRed(0xFF, 0x5C, 0x5C);  // the danger colour, lifted for the dark ground

// The formatter works with std::string, so its result is converted here for the labels.
QString Duration(int64_t ms) { return QString::fromStdString(FormatSpeechDuration(ms)); }
}  // namespace

void CSpeakerPage::Find(CSkinWindow& window) {
  window_ = &window;
  photo_ = window.FindControl(QStringLiteral("subscr_spk_photo"));
  photoColumn_ = window.FindControl(QStringLiteral("subscr_ver_spk_photo"));
  caption_ = window.FindControl<CLabelUI>(QStringLiteral("subscr_lab_spk_caption"));
  name_ = window.FindControl<CLabelUI>(QStringLiteral("subscr_lab_spk_name"));
  seat_ = window.FindControl<CLabelUI>(QStringLiteral("subscr_lab_spk_seat"));
  time_ = window.FindControl<CLabelUI>(QStringLiteral("subscr_lab_spk_time"));
  countdown_ = window.FindControl<CLabelUI>(QStringLiteral("subscr_lab_spk_left"));
}

QString CSpeakerPage::Text(const char* key, const char* fallback) const {
  const QString t = window_ ? window_->GetText(QString::fromLatin1(key)) : QString();
  return t.isEmpty() ? QString::fromUtf8(fallback) : t;
}

QString CSpeakerPage::CountdownText(const SpeakerCard& card) const {
  // A limit of 0 or less means there is no limit, and nobody speaking has no countdown either.
  if (card.nobody || card.limitMs <= 0) return {};
  const int64_t left = card.limitMs - card.elapsedMs;
  if (left > 0)
    return Text("subscr_txt_spk_left", "%1 left").arg(Duration(left + 999));  // whole seconds up
  // Exactly at the limit nothing is left, so this line is already used, in step with the red tone
  // in Show. The time over is passed on without rounding up.
  return Text("subscr_txt_spk_over", "%1 over the limit").arg(Duration(-left));
}

void CSpeakerPage::Fit(int screenHeight) {
  // The height is remembered only once the controls exist, so a call made too early does not block
  // the real one. A repeated height returns here, which makes the call cheap for each new card.
  if (!Found() || screenHeight <= 0 || screenHeight == fittedHeight_) return;
  fittedHeight_ = screenHeight;
  // Screens above 1080 lines keep the sizes of the table. At 540 lines the scale is 0.5, so the
  // time is set 100 px high in a label of 150.
  const double scale = std::min(1.0, screenHeight / 1080.0);
  struct Line {
    CLabelUI* label;
    int px, height;
  } lines[] = {{caption_, 44, 72},
               {name_, 96, 150},
               {seat_, 44, 72},
               {time_, 200, 300},
               {countdown_, 56, 96}};
  for (const Line& l : lines) {
    if (!l.label) continue;
    QFont f = l.label->font();
    // Small type stops shrinking at 12 px, although the label's height goes on following the
    // scale.
    f.setPixelSize(std::max(12, int(l.px * scale)));
    // The skin's font id is a style rule, which would win over the font set here.
    l.label->SetFontId(-1);
    l.label->setFont(f);
    l.label->SetFixedHeight(int(l.height * scale));
  }
  if (photoColumn_) photoColumn_->SetFixedWidth(int(480 * scale));
  if (photo_) photo_->SetFixedHeight(int(600 * scale));
}

void CSpeakerPage::Show(const SpeakerCard& card) {
  if (!Found()) return;
  if (window_) Fit(window_->height());
  // A picture that the cache cannot deliver counts as no photo, so the page never keeps an empty
  // column for it.
  const bool photo =
      !card.nobody && !card.photo.isEmpty() && !CPictureCache::Instance().Get(card.photo).isNull();
  if (photo_)
    photo_->SetBkImage(
        photo ? QStringLiteral("file='%1' fit='contain' align='center vcenter'").arg(card.photo)
              : QString());
  // Without a photo the name and the time stand in the middle of the screen.
  if (photoColumn_) photoColumn_->SetVisible(photo);
  const int align = int(photo ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
  for (CLabelUI* l : {caption_, name_, seat_, time_, countdown_})
    if (l) l->SetTextAlign(align);
  if (caption_) caption_->SetText(Text("subscr_txt_spk_now", "Speaking now"));
  // The seat, the time and the countdown are emptied, or the last speaker's figures would stay
  // beside this text.
  if (card.nobody) {
    name_->SetText(Text("subscr_txt_spk_none", "Nobody is speaking"));
    if (seat_) seat_->SetText({});
    time_->SetText({});
    if (countdown_) countdown_->SetText({});
    return;
  }
  name_->SetText(card.name);
  if (seat_) seat_->SetText(Text("subscr_txt_spk_seat", "Seat %1").arg(card.seat));
  // The sign marks a time that counts only from the connection on, so the speech may have lasted
  // longer.
  time_->SetText((card.sinceConnect ? QStringLiteral("≥") : QString()) + Duration(card.elapsedMs));
  QColor tone = kWhite;
  if (card.limitMs > 0) {
    const int64_t left = card.limitMs - card.elapsedMs;
    // With a limit of 300000 ms the tone is white at 260000 elapsed, amber from 270000 and red
    // from 300000.
    tone = left <= 0 ? kRed : left <= kWarningMs ? kAmber : kWhite;
  }
  styleonce::TextColor(time_, tone);  // once a second: restyled only when the tone changes
  if (countdown_) {
    countdown_->SetText(CountdownText(card));
    // The countdown stays quieter than the time until the warning begins, and then both share one
    // tone.
    styleonce::TextColor(countdown_, tone == kWhite ? kMuted : tone);
  }
}
