/*
 * Opens the library on first use and fills one table of function pointers, which Get hands out
 * whole or not at all.
 */
#include "app/XlsxLibrary.h"

#include <dlfcn.h>

namespace {

template <class F>
bool Bind(void* handle, const char* name, F& out) {
  // dlsym checks only the name; the signature comes from the field's type, which the library's
  // header declares.
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

const XlsxLibrary* Load() {
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call. The new namespace has
  // its own libc, so memory allocated on one side must not be freed on the other.
  void* handle = dlmopen(LM_ID_NEWLM, "libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static XlsxLibrary lib;
  const bool ok = Bind(handle, "workbook_new", lib.workbookNew) &&
                  Bind(handle, "workbook_add_worksheet", lib.addWorksheet) &&
                  Bind(handle, "workbook_add_format", lib.addFormat) &&
                  Bind(handle, "workbook_set_properties", lib.setProperties) &&
                  Bind(handle, "workbook_close", lib.close) &&
                  Bind(handle, "format_set_bold", lib.setBold) &&
                  Bind(handle, "format_set_align", lib.setAlign) &&
                  Bind(handle, "worksheet_write_string", lib.writeString) &&
                  Bind(handle, "worksheet_write_number", lib.writeNumber) &&
                  Bind(handle, "worksheet_write_blank", lib.writeBlank) &&
                  Bind(handle, "worksheet_set_column", lib.setColumn) &&
                  Bind(handle, "worksheet_freeze_panes", lib.freezePanes);
  return ok ? &lib : nullptr;  // the namespace stays loaded for the run
}

}  // namespace

const XlsxLibrary* XlsxLibrary::Get() {
  // The static runs Load once, and a failure is remembered too: null stays null for the run.
  static const XlsxLibrary* lib = Load();
  return lib;
}
