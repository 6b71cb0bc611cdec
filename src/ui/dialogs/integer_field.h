#pragma once
// Numbers typed into a dialog's numeric box: a decimal integer with an optional
// sign, spaces around it allowed, that fits in 32 bits.
#include <QString>
#include <cstdint>
#include <optional>

std::optional<int32_t> ReadIntegerField(const QString& text);
