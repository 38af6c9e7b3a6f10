#pragma once
// The sample hall's sign-in and vote items, so a demonstration can run every kind of sign-in
// and vote before agenda management exists.
#include <string>

class CMeetDatabase;
struct _tagPar;

bool AddSampleSignVoteItems(CMeetDatabase& db, const _tagPar& par, std::string* error);
