#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <array>

// Fixed-size byte arrays from the hexadecimal texts of the test tables.
template <std::size_t N> std::array<quint8, N> bytesOf(QByteArrayView bytes) {
    std::array<quint8, N> out{};
    std::copy_n(bytes.begin(), std::min<std::size_t>(N, bytes.size()), out.begin());
    return out;
}

template <std::size_t N> QByteArray toByteArray(const std::array<quint8, N>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), N);
}
