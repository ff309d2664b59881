#pragma once
// Feeds a reader random byte strings and byte-level mutations of fixtures
// for a fixed number of rounds. TAMLOR_SUMEA_KIERROKSET and
// TAMLOR_SUMEA_SIEMEN change the rounds and the seed; the seed and the
// round are printed on a failure.
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <vector>

inline QByteArray Mutaatio(std::mt19937& g, QByteArray b)
{
    const int n = 1 + int(g() % 4);
    for (int i = 0; i < n; ++i) {
        const qsizetype p = b.isEmpty() ? 0 : qsizetype(g() % quint32(b.size() + 1));
        switch (g() % 6) {
        case 0: if (p < b.size()) b[p] = char(b[p] ^ char(1 << (g() % 8))); break;       // flip
        case 1: b.truncate(p); break;                                                   // cut
        case 2: b.insert(p, b.mid(p, qsizetype(g() % 40))); break;                      // repeat
        case 3: { static const char k[] = {'\r', '\n', '\0', char(0xFF)}; b.insert(p, k[g() % 4]); break; }
        case 4: b.remove(p, qsizetype(g() % 8)); break;
        default: b.insert(p, char(g() % 256)); break;
        }
    }
    return b;
}

// `lue` returns the line a failure names, or 0 for a batch; a named line
// must lie inside the input (1 .. lines + 1).
inline void Sumenna(const std::vector<QByteArray>& mallit, const std::function<qint64(const QByteArray&)>& lue)
{
    const int kierrokset = qEnvironmentVariableIsSet("TAMLOR_SUMEA_KIERROKSET")
                               ? qEnvironmentVariableIntValue("TAMLOR_SUMEA_KIERROKSET")
                               : 3000;
    const unsigned siemen = qEnvironmentVariableIsSet("TAMLOR_SUMEA_SIEMEN")
                                ? unsigned(qEnvironmentVariableIntValue("TAMLOR_SUMEA_SIEMEN"))
                                : 20261214u;
    std::mt19937 g(siemen);
    for (int k = 0; k < kierrokset; ++k) {
        QByteArray b;
        if (mallit.empty() || g() % 4 == 0) {
            b.resize(qsizetype(g() % 200));
            for (char& c : b) c = char(g() % 256);
        } else {
            b = Mutaatio(g, mallit[g() % mallit.size()]);
        }
        const qint64 rivi = lue(b);
        const qint64 riveja = b.count('\n') + 1;
        if (rivi < 0 || rivi > riveja) {
            ADD_FAILURE() << "siemen " << siemen << ", kierros " << k << ": rivi " << rivi << " / " << riveja;
            return;
        }
    }
}
