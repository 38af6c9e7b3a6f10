/*
 * Walks the seal table once in Seq order, recomputing the hash chain and collecting every row,
 * then indexes the valid seals by item, by sequence number and by earlier run. Stored items are
 * compared with the newest seal of their item; earlier runs with the seal made when they were kept
 * and, through it, with the result seal it continues. The last pass reports seals whose item or
 * run is absent. The indexes point into the collected list, so it must be complete first, and the
 * last pass relies on the sets of present items filled by the passes before it.
 */
#include "data/CSealCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "Ado/CAdoBase.h"
#include "data/CAgendaTable.h"
#include "data/CEarlierRuns.h"
#include "data/CSealStore.h"
#include "data/SealForm.h"

namespace {

struct Seal {
  // The Seq column, kept apart from h.seq inside the signed form so that the two can be compared.
  uint32_t rowSeq = 0;
  sealform::Header h;
  std::string result;
  std::string hashHex;
  sealcrypto::PublicKey key{};
  // Holds only when everything decodes, the form's number fits the row, and hash and signature
  // agree. An unknown key does not clear it.
  bool valid = false;
  bool trusted = false;
};

// Takes upper-case digits only, as hex() in the queries writes them: "4A" gives 4 * 16 + 10 = 74.
// On false, out may hold the bytes decoded so far.
bool FromHex(const std::string& hex, std::string& out) {
  out.clear();
  if (hex.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int v = 0;
    for (int j = 0; j < 2; ++j) {
      const char c = hex[i + std::size_t(j)];
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    out += char(v);
  }
  return true;
}

// The size must match exactly, so a shortened or lengthened hash, signature or key counts as
// unreadable instead of being padded or cut.
template <std::size_t N>
bool ToArray(const std::string& bytes, std::array<uint8_t, N>& out) {
  if (bytes.size() != N) return false;
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return true;
}

using ItemKey = std::pair<int, std::string>;

// A null seal leaves the finding as it is, so the result of a look-up that found nothing can be
// passed straight in.
void Describe(SealFinding& f, const Seal* s) {
  if (s == nullptr) return;
  f.run = s->h.run;
  f.seq = s->h.seq;
  f.sealedAt = s->h.sealedAt;
  f.hash = s->hashHex;
  f.fingerprint = sealcrypto::Fingerprint(s->key);
}

const char* EventWord(uint8_t event) {
  switch (event) {
    case sealform::kKept:
      return "kept as an earlier run";
    case sealform::kCleared:
      return "cleared";
    case sealform::kRemoved:
      return "deleted";
    default:
      return "sealed";
  }
}

}  // namespace

SealReport CSealCheck::Run() {
  SealReport report;
  report.checked = true;
  std::vector<Seal> seals;

  // --- The chain: each row in its place, its hash following from the row before and its
  // form, its signature good, its key trusted.
  std::string seenHashNow;
  // Without the table the report simply has no seals; the comparison with the seen head below
  // still runs and shows a table that was dropped.
  if (base_.TableExists(CSealStore::kTable)) {
    CAdoRecordSet rs;
    rs.SetConnection(base_.Connection());
    sealcrypto::Digest previous{};
    uint32_t expected = 1;
    std::set<std::string> untrustedReported;
    if (rs.Open(std::string("SELECT Seq + 0 AS q, Kind + 0 AS k, Event + 0 AS e, Serial, "
                            "Run + 0 AS r, EarlierRun + 0 AS x, Sealed, hex(Form) AS f, "
                            "hex(Hash) AS h, hex(Signature) AS s, hex(PublicKey) AS p FROM ") +
                CSealStore::kTable + " ORDER BY Seq") &&
        rs.MoveFirst()) {
      for (; !rs.IsEnd(); rs.MoveNext()) {
        Seal s;
        int32_t q = 0, k = 0, e = 0, r = 0, x = 0;
        std::string serial, sealed, f, h, sig, p, form, hash, signature, key;
        rs.GetInt("q", q);
        rs.GetInt("k", k);
        rs.GetInt("e", e);
        rs.GetInt("r", r);
        rs.GetInt("x", x);
        rs.GetText("Serial", serial);
        rs.GetText("Sealed", sealed);
        rs.GetText("f", f);
        rs.GetText("h", h);
        rs.GetText("s", sig);
        rs.GetText("p", p);
        s.rowSeq = uint32_t(q);
        // With rows 1, 2 and 5, row 5 meets expected 3: a gap at 3 of length 2 is reported, and
        // expected goes on to 6.
        if (s.rowSeq > expected)
          report.chain.push_back({ChainFault::Gap, expected, s.rowSeq - expected, {}});
        expected = s.rowSeq + 1;
        sealcrypto::Digest stored{};
        sealcrypto::Signature signatureBytes{};
        const bool formOk = FromHex(f, form) && sealform::Decode(form, s.h, s.result);
        const bool bytesOk = FromHex(h, hash) && ToArray(hash, stored) && FromHex(sig, signature) &&
                             ToArray(signature, signatureBytes) && FromHex(p, key) &&
                             ToArray(key, s.key);
        s.valid = formOk && bytesOk;
        if (!formOk) report.chain.push_back({ChainFault::BadForm, s.rowSeq, 0, {}});
        // A row moved elsewhere still carries its old number inside the form. Form number 7 in row
        // 5 is reported as 5 with 7 beside it.
        if (formOk && s.h.seq != s.rowSeq) {
          report.chain.push_back({ChainFault::Reordered, s.rowSeq, s.h.seq, {}});
          s.valid = false;
        }
        // The columns are only for look-ups; the form decides, but a change there is shown.
        if (formOk && (s.h.kind != k || s.h.event != e || s.h.serial != serial ||
                       s.h.run != uint32_t(r) || s.h.earlierRun != x || s.h.sealedAt != sealed))
          report.chain.push_back({ChainFault::ColumnChanged, s.rowSeq, 0, {}});
        // Also done for a form that did not decode: the hash covers the raw bytes, and the chain
        // has to move on to the next row.
        if (bytesOk) {
          s.hashHex = sealcrypto::Hex(stored);
          const sealcrypto::Digest computed = CSealStore::ChainHash(previous, form);
          if (!sealcrypto::Equal(computed.data(), stored.data(), stored.size())) {
            report.chain.push_back({ChainFault::BadHash, s.rowSeq, 0, {}});
            s.valid = false;
          }
          // The signature covers the stored hash, not the form. An altered form therefore shows as
          // BadHash while its signature can still hold.
          if (!sealcrypto::Verify(s.key, CSealStore::HeadMessage(stored), signatureBytes)) {
            report.chain.push_back({ChainFault::BadSignature, s.rowSeq, 0, {}});
            s.valid = false;
          }
          s.trusted = std::find(trusted_.begin(), trusted_.end(), s.key) != trusted_.end();
          const std::string fingerprint = sealcrypto::Fingerprint(s.key);
          // One report per key, at the first row it signed, however many rows follow with the same
          // key.
          if (!s.trusted && untrustedReported.insert(fingerprint).second)
            report.chain.push_back({ChainFault::UntrustedKey, s.rowSeq, 0, fingerprint});
          // Stays empty when that row is gone or unreadable, which then differs from the
          // remembered hash.
          if (s.rowSeq == seenSeq_) seenHashNow = s.hashHex;
          // The next row links to this one's stored hash: one damaged seal is one fault.
          previous = stored;
          report.headSeq = s.rowSeq;
          report.headHash = s.hashHex;
        } else {
          report.chain.push_back({ChainFault::BadSignature, s.rowSeq, 0, {}});
        }
        seals.push_back(std::move(s));
      }
    }
    report.seals = uint32_t(seals.size());
  }
  // With head 9 remembered, a chain ending at 7 is cut. One that has grown to 12 passes as long as
  // row 9 still has the remembered hash.
  if (seenSeq_ > 0 && (report.headSeq < seenSeq_ || seenHashNow != seenHash_))
    report.chain.push_back({ChainFault::Truncated, seenSeq_, report.headSeq, {}});

  // These hold pointers into seals, so nothing may be added to seals from here on. Each item's
  // list keeps Seq order, which makes back() its newest seal.
  std::map<ItemKey, std::vector<const Seal*>> byItem;
  std::map<int64_t, const Seal*> kept;
  std::map<uint32_t, const Seal*> bySeq;
  for (const Seal& s : seals) {
    // An invalid seal speaks for nothing: its item is judged by the valid seals that remain, or as
    // having none.
    if (!s.valid) continue;
    byItem[{s.h.kind, s.h.serial}].push_back(&s);
    bySeq[s.h.seq] = &s;
    if (s.h.event == sealform::kKept) kept[s.h.earlierRun] = &s;
  }
  // Searches backwards past kept, cleared and removed seals, to name the result that had been
  // sealed even when a later event ended it.
  const auto lastResult = [&](const ItemKey& key) -> const Seal* {
    auto it = byItem.find(key);
    if (it == byItem.end()) return nullptr;
    for (auto s = it->second.rbegin(); s != it->second.rend(); ++s)
      if ((*s)->h.event == sealform::kResult) return *s;
    return nullptr;
  };
  const auto trustedOk = [&](SealFinding& f, const Seal* s) {
    f.status = s->trusted ? SealStatus::Ok : SealStatus::Untrusted;
  };

  // --- The items' own results.
  std::set<ItemKey> present;
  // Judges one item from its state and its newest seal. A finished item needs a result seal with
  // equal bytes; an unfinished one must not have a result seal as its newest.
  const auto checkItem = [&](int kind, const std::string& serial, uint8_t state,
                             const std::string& result) {
    const ItemKey key{kind, serial};
    // Noted whatever the outcome, since the last pass only asks whether the item exists.
    present.insert(key);
    SealFinding f;
    f.kind = kind;
    f.serial = serial;
    auto it = byItem.find(key);
    const Seal* latest = it == byItem.end() ? nullptr : it->second.back();
    if (state == kAgendaFinished) {
      if (latest == nullptr) {
        f.status = SealStatus::NotSealed;
      } else if (latest->h.event == sealform::kResult) {
        Describe(f, latest);
        if (latest->result == result) {
          trustedOk(f, latest);
        } else {
          f.status = SealStatus::Changed;
          f.differences = sealform::Differences(latest->result, result);
        }
      } else {
        // The newest seal says the sealed result had ended, yet a final result is stored. The
        // finding describes the last result seal, and the note names the event that came after it.
        f.status = SealStatus::Changed;
        Describe(f, lastResult(key));
        f.note = std::string("a final result stored after its sealed result was ") +
                 EventWord(latest->h.event);
      }
    } else if (latest != nullptr && latest->h.event == sealform::kResult) {
      // CSealStore::OnRow tries to add a kCleared seal when a sealed result stops being final, so
      // a result seal that is still the newest does not fit this state.
      f.status = SealStatus::Changed;
      Describe(f, latest);
      f.note = "the sealed result is no longer stored (the item's state is " +
               std::to_string(state) + ")";
    } else {
      f.status = SealStatus::NotFinal;
    }
    report.findings.push_back(std::move(f));
  };
  {
    CSignTable signs(base_, "ZelAgendarSign", "Sign");
    std::vector<int64_t> rows;
    auto record = std::make_unique<_tagSignAgendar>();
    if (base_.TableExists(signs.Table()) && signs.RowIds(rows))
      for (int64_t row : rows) {
        ClearRecord(*record);
        // Rows skipped here do not enter present, so the last pass treats their items as absent.
        if (!signs.LoadRow(row, *record) || record->sn.Empty()) continue;
        checkItem(sealform::kSignIn, record->sn.Utf8(), record->state,
                  sealform::ResultBytes(*record));
      }
    CVoteTable votes(base_, "ZelAgendarVote", "Vote");
    auto vote = NewRecord<_tagVoteAgendar>();
    if (base_.TableExists(votes.Table()) && votes.RowIds(rows))
      for (int64_t row : rows) {
        ClearRecord(*vote);
        if (!votes.LoadRow(row, *vote) || vote->sn.Empty()) continue;
        checkItem(sealform::kVote, vote->sn.Utf8(), vote->state, sealform::ResultBytes(*vote));
      }
  }

  // --- Earlier runs.
  std::set<int64_t> earlierPresent;
  if (base_.TableExists(CEarlierRuns::kTable)) {
    struct Row {
      int64_t id;
      int kind;
      std::string serial;
    };
    // The list is filled and its recordset destroyed before any run is loaded, so the loads do not
    // run inside an open query.
    std::vector<Row> rows;
    {
      CAdoRecordSet rs;
      rs.SetConnection(base_.Connection());
      if (rs.Open(std::string("SELECT Id + 0 AS i, Kind + 0 AS k, Serial FROM ") +
                  CEarlierRuns::kTable + " ORDER BY Id") &&
          rs.MoveFirst())
        for (; !rs.IsEnd(); rs.MoveNext()) {
          int32_t id = 0, kind = 0;
          std::string serial;
          if (rs.GetInt("i", id) && rs.GetInt("k", kind) && rs.GetText("Serial", serial))
            rows.push_back({id, kind, serial});
        }
    }
    CEarlierRuns earlier(base_);
    auto sign = std::make_unique<_tagSignAgendar>();
    auto vote = NewRecord<_tagVoteAgendar>();
    for (const Row& row : rows) {
      // Entered before loading: a run that exists but does not load is not reported as deleted as
      // well.
      earlierPresent.insert(row.id);
      std::string result;
      if (row.kind == sealform::kSignIn && earlier.Load(row.id, *sign))
        result = sealform::ResultBytes(*sign);
      else if (row.kind == sealform::kVote && earlier.Load(row.id, *vote))
        result = sealform::ResultBytes(*vote);
      SealFinding f;
      f.kind = row.kind;
      f.serial = row.serial;
      f.earlierRun = row.id;
      auto it = kept.find(row.id);
      const Seal* k = it == kept.end() ? nullptr : it->second;
      // The id alone is not enough. A seal for a vote under id 4 does not speak for a sign-in now
      // stored as 4.
      if (k == nullptr || k->h.kind != row.kind || k->h.serial != row.serial) {
        f.status = SealStatus::NotSealed;
      } else {
        Describe(f, k);
        const Seal* base = nullptr;
        if (k->h.continues != 0) {
          auto b = bySeq.find(k->h.continues);
          base = b == bySeq.end() ? nullptr : b->second;
        }
        // The tests go from the stored run to its kept seal, then to the result seal behind it. If
        // result seal 5 holds A, while kept seal 8 and the run both hold B, this test passes and
        // the comparison of the two seals below finds the change.
        if (k->result != result) {
          f.status = SealStatus::Changed;
          f.differences = sealform::Differences(k->result, result);
        } else if (k->h.continues == 0) {
          f.status = SealStatus::NotSealed;
          f.note = "sealed only when it was kept: its result had no seal when it was final";
        } else if (base == nullptr || base->h.event != sealform::kResult ||
                   base->h.kind != k->h.kind || base->h.serial != k->h.serial) {
          f.status = SealStatus::Changed;
          f.note = "the seal of its final result is missing or damaged";
        } else if (base->result != k->result) {
          f.status = SealStatus::Changed;
          // Replaces the details of the kept seal: the finding should name the seal of the result
          // as it was when final.
          Describe(f, base);
          f.differences = sealform::Differences(base->result, k->result);
          f.note = "changed after it was final, before it was kept";
        } else {
          trustedOk(f, k);
          // Both seals must be by trusted keys for the run to stay Ok.
          if (!base->trusted) f.status = SealStatus::Untrusted;
        }
      }
      report.findings.push_back(std::move(f));
    }
  }

  // --- Sealed results that are gone.
  for (const auto& [key, list] : byItem) {
    const Seal* latest = list.back();
    // A newest seal of kRemoved explains the absence, so such an item gives no finding.
    if (!present.count(key) && latest->h.event != sealform::kRemoved) {
      SealFinding f;
      f.kind = key.first;
      f.serial = key.second;
      f.status = SealStatus::Missing;
      Describe(f, latest);
      f.note = "the item was deleted outside ZEL";
      report.findings.push_back(std::move(f));
    }
  }
  for (const auto& [id, k] : kept) {
    // There is no such exception for earlier runs: a removal seal of the item does not account for
    // a kept run that is gone.
    if (earlierPresent.count(id)) continue;
    SealFinding f;
    f.kind = k->h.kind;
    f.serial = k->h.serial;
    f.earlierRun = id;
    f.status = SealStatus::Missing;
    Describe(f, k);
    f.note = "the earlier run was deleted outside ZEL";
    report.findings.push_back(std::move(f));
  }
  return report;
}
