// Rows kept packed read back as they were put in.
#include "imports/pakatutrivit.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The same value: the same type, a text null or empty alike, a double bit for bit.
bool Sama(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId() || a.isValid() != b.isValid()) return false;
    if (a.typeId() == QMetaType::QString) return a.toString().isNull() == b.toString().isNull() && a.toString() == b.toString();
    if (a.typeId() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}

TEST(PakatutRivit, RivitLuetaanKuinNeLisattiin)
{
    // Every kind of value a reader puts in a row, and some it does not.
    const std::vector<QVariant> arvot = {
        QVariant(),
        QString(),
        QString(QLatin1String("")),
        QStringLiteral("Rivi 1 \"x\"; åäö ÿ"),
        QStringLiteral("€ Δ \U0001F600"),
        QString(QChar(0xD800)),  // a lone surrogate stays as it is
        1234.5,
        -0.0,
        std::numeric_limits<double>::quiet_NaN(),
        qlonglong(std::numeric_limits<qint64>::min()),
        qlonglong(std::numeric_limits<qint64>::max()),
        qlonglong(0),
        -7,
        std::numeric_limits<int>::min(),
        true,
        false,
        QDate(2026, 1, 31),
        QDate(1899, 12, 30),
        QDate(),
        QDateTime(QDate(2026, 2, 1), QTime(12, 30)),
        QByteArray("\0x", 2),
        QString(300000, QChar(0x263A)),  // longer than a block
    };
    std::vector<PvkRivi> rivit;
    for (size_t i = 0; i < 3 * arvot.size(); ++i) {
        PvkRivi r;
        for (size_t j = 0; j < r.size(); ++j) r[j] = arvot[(i + j * 5) % arvot.size()];
        rivit.push_back(r);
    }
    // Enough small rows to fill more than one block.
    for (int i = 0; i < 20000; ++i) {
        PvkRivi r;
        r[kTositenumero] = qlonglong(i);
        r[kSelite1] = QStringLiteral("Rivi %1").arg(i);
        r[kSumma] = i / 100.0;
        rivit.push_back(r);
    }
    PakatutRivit p;
    for (size_t i = 0; i < rivit.size(); ++i) p.Lisaa(rivit[i], qint64(i) * 3 - 2);
    const PakatutRivit kopio = p;  // a copy reads the same
    ASSERT_EQ(p.size(), rivit.size());
    for (const PakatutRivit* q : {static_cast<const PakatutRivit*>(&p), &kopio}) {
        PvkRivi luettu;
        luettu.fill(QStringLiteral("vanha"));
        for (size_t i = 0; i < rivit.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(q->Lue(i, luettu), qint64(i) * 3 - 2);
            for (size_t j = 0; j < luettu.size(); ++j)
                ASSERT_TRUE(Sama(luettu[j], rivit[i][j])) << j << ": " << luettu[j].toString().left(40).toStdString();
        }
    }
}

}  // namespace
