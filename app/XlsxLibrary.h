#pragma once
// libxlsxwriter, loaded into a link-map namespace of its own. The program also links QuaZip,
// which exports the same minizip functions (zipOpen3, fill_fopen64_filefunc, ...) with other
// meanings; in the shared namespace whichever library loads first answers them for both, and
// libxlsxwriter then crashes on closing a workbook. Its own namespace keeps its minizip.
#include <xlsxwriter.h>

struct XlsxLibrary {
  decltype(&workbook_new) workbookNew = nullptr;
  decltype(&workbook_add_worksheet) addWorksheet = nullptr;
  decltype(&workbook_add_format) addFormat = nullptr;
  decltype(&workbook_set_properties) setProperties = nullptr;
  decltype(&workbook_close) close = nullptr;
  decltype(&format_set_bold) setBold = nullptr;
  decltype(&format_set_align) setAlign = nullptr;
  decltype(&worksheet_write_string) writeString = nullptr;
  decltype(&worksheet_write_number) writeNumber = nullptr;
  decltype(&worksheet_write_blank) writeBlank = nullptr;
  decltype(&worksheet_set_column) setColumn = nullptr;
  decltype(&worksheet_freeze_panes) freezePanes = nullptr;

  // Loaded once; null when the library or one of its functions is missing.
  static const XlsxLibrary* Get();
};
