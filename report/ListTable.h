#pragma once
// The texts a skin list shows (header items and text rows), as a table for CTableExport: what
// any page with a list hands over to export it.
#include "report/CTableExport.h"

class CListUI;

// Header texts and every text row's cells, in the rows' current order; caption, meeting and
// date are left to the caller.
ExportTable TableFromList(const CListUI* list);
