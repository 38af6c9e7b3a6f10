#pragma once
// Page 3 of agenda management: the projection items, each a picture or a rich-text page with a
// background colour; one of them may play when the projection starts. The page also places,
// shows and hides the projection window.
#include <QByteArray>
#include <QPoint>
#include <memory>
#include <string>

#include "premeet/CPreMtFrmPageComm.h"

class CComboUI;
class CRichEditUI;
class CMenuUI;
class CProjectionTable;
class CProjectionSnapshot;

class CPreMtFrmPage3 : public CPreMtFrmPageComm {
 public:
  static constexpr const char* kWelcomePicture = "welcome.bmp";
  static constexpr int kPlayRichText = 0;
  static constexpr int kPlayPicture = 1;

  explicit CPreMtFrmPage3(CSkinWindow& window);
  ~CPreMtFrmPage3() override;

  void Initialize() override;
  bool Notify(TNotifyUI& msg) override;
  void Add() override;
  bool DeleteTicked() override;
  bool Save() override;
  void EnableFields(bool on, bool serialToo) override;
  QString ColumnText(int column) const override;
  int RecordSize() const override { return int(sizeof(_tagProjAgendar)); }
  void* RecordBytes(bool collect) override;

  bool Exists(const QString& serial) override;
  bool DeleteItem(const QString& serial) override;
  bool StoreRecord() override;
  bool ReadCurrent() override;
  bool Load(const QString& serial) override;
  bool MoveFirst() override;
  bool MoveNext() override;
  int Count() override;

  const _tagProjAgendar& Rec() const { return record_; }
  const std::string& RichText() const { return richText_; }
  CRichEditUI* Editor() const { return editor_; }
  // A chosen picture file: shown when the toolkit can draw it (else "main_txt_exec_fail").
  bool SetPictureFile(const QString& path);
  // The picture the preview shows: "welcome.bmp", a stored "ProjectionImage<n>" or a file.
  QString PicturePath() const { return picture_; }
  // Entries of the editor's context menu (nutrc_center, nutrc_bulled, nutrc_load, ...).
  void MenuEntry(const QString& name);
  // Loads an RTF file into the editor; false when it could not be read at all.
  bool LoadRtfFile(const QString& path);
  // Writes the editor as RTF; ".rtf" is added when the name does not end in it.
  bool SaveRtfFile(const QString& chosen, QString* written = nullptr);
  static QString RtfFileName(const QString& chosen);
  // Projects the item on the projection window.
  void Project();

 protected:
  QString Serial() const override;
  void SetSerial(const QString& s) override;
  void CollectControls() override;
  void ShowRecord() override;
  uint32_t ListChangedMessage() const override;

 private:
  CProjectionTable* Table() const;
  int PlayType() const;
  void ShowPlayType(int type);
  void ShowPicture();
  void SetEditorBackground(uint32_t colour);
  QByteArray PictureBytes() const;
  void OpenMenu(const QPoint& globalPos);
  void ClearPlayAtStartOfOthers();
  // Puts the list back as before the delete, unless it changed since (after).
  bool UndoDelete(const CProjectionSnapshot& before, const CProjectionSnapshot& after);

  _tagProjAgendar record_{};
  std::string richText_;
  QString picture_ = QString::fromLatin1(kWelcomePicture);
  CComboUI* playType_ = nullptr;
  CComboUI* monitors_ = nullptr;
  CRichEditUI* editor_ = nullptr;
};
