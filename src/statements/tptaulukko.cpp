/*
 * Formats cent amounts as text and keeps such texts in one vector, row after row, addressed by row
 * and column numbers that start at one.
 */
#include "statements/tptaulukko.h"

#include "platform/db/virhe.h"

#include <limits>

QString TpMuotoile(qint64 sentit)
{
    const bool miinus = sentit < 0;
    // Negating as unsigned also works for the smallest qint64, whose positive value does not fit
    // the signed type.
    const quint64 a = miinus ? quint64(0) - quint64(sentit) : quint64(sentit);
    QString kokonaiset = QString::number(a / 100);
    // Working from the right keeps the remaining positions valid: 1234567 is split at 4, then at
    // 1, giving "1 234 567".
    for (int i = kokonaiset.size() - 3; i > 0; i -= 3) kokonaiset.insert(i, QLatin1Char(' '));
    const int des = int(a % 100);
    QString s = kokonaiset + QLatin1Char(',') + QLatin1Char('0' + des / 10) + QLatin1Char('0' + des % 10);
    return miinus ? QLatin1Char('-') + s : s;
}

void TpTaulukko::Mitoita(int riveja, int sarakkeita)
{
    riveja_ = std::max(0, riveja);
    sarakkeita_ = std::max(0, sarakkeita);
    solut_.assign(size_t(riveja_) * size_t(sarakkeita_), QString());
}

QString& TpTaulukko::operator()(int rivi, int sarake)
{
    if (!Sisalla(rivi, sarake)) throw Virhe(virhe::AlaindeksiAlueenUlkopuolella, QStringLiteral("Indeksi alueen ulkopuolella"));
    return solut_[size_t(rivi - 1) * size_t(sarakkeita_) + size_t(sarake - 1)];
}

const QString& TpTaulukko::operator()(int rivi, int sarake) const
{
    return const_cast<TpTaulukko&>(*this)(rivi, sarake);
}

void TpTaulukko::MitoitaRivit(int riveja)
{
    riveja_ = std::max(0, riveja);
    // The column count stays the same, so resizing cuts or adds whole rows at the end and the kept
    // cells do not move.
    solut_.resize(size_t(riveja_) * size_t(sarakkeita_));
}
