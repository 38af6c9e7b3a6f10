#pragma once
// The database access layer: connection, recordset, database object, settings file.
#include "Ado/CAdoBase.h"
#include "Ado/CAdoConnection.h"
#include "Ado/CAdoRecordSet.h"
#include "Ado/CSettings.h"
#include "Ado/IDbErrorReporter.h"
