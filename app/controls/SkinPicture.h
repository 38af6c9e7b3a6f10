#pragma once
// Small helpers around picture descriptions ("name.png" or "file='name.png' source='l,t,r,b'").
#include <QSize>
#include <QString>

namespace skinpicture {
// The picture's own size in logical pixels (its source part when one is given); empty when the
// picture is not available.
QSize Size(const QString& desc);
}  // namespace skinpicture
