#pragma once

#include <QByteArray>
#include <QColor>

namespace devdb {

// A small company logo (a steaming cup on a round badge) as JPEG bytes.
QByteArray logoJpeg(const QColor& badge);

} // namespace devdb
