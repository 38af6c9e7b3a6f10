#include "data/CDataCommProcess.h"

bool CDataMemberProcess::moveFirst() {
  m_index = 1;
  return true;
}

bool CDataMemberProcess::moveNext() {
  for (int i = m_index + 1; i <= kMaxUnitAddress; ++i) {
    if (i >= 1 && !m_par.members[i].isFree()) {
      m_index = i;
      return true;
    }
  }
  m_index = -1;
  return false;
}

bool CDataMemberProcess::readCurrent(void* out) {
  if (m_index > kMaxUnitAddress) {
    m_index = -1;
    return false;
  }
  for (int i = m_index < 0 ? 0 : m_index; i <= kMaxUnitAddress; ++i) {
    if (m_par.members[i].isFree()) continue;
    m_buffer = m_par.members[i];
    if (out != nullptr && out != &m_buffer) *static_cast<_tagUnitMemberProp*>(out) = m_buffer;
    m_index = i;
    return true;
  }
  m_index = -1;
  return false;
}

int CDataMemberProcess::count() {
  int n = 0;
  for (int i = 1; i <= kMaxUnitAddress; ++i)
    if (!m_par.members[i].isFree()) ++n;
  return n;
}
