#include "ledger/pakatuttilirivit.h"

#include <algorithm>
#include <cstring>

// A kept row: its sign under the account ("+" or "-"), then its packed text.

PakatutTilirivit::PakatutTilirivit(int riviPituus, const QString& kansio, size_t muistiin)
    : pituus_(riviPituus), varasto_(kansio, muistiin)
{
}

size_t PakatutTilirivit::UusiRyhma()
{
    return varasto_.UusiRyhma();
}

std::string_view PakatutTilirivit::Pakkaa(QStringView rivi)
{
    if (rivi.size() + 1 > pituus_) rivi = rivi.first(std::max(pituus_ - 1, 0));
    tiivis_.assign(1, '+');
    PakkaaRiviteksti(tiivis_, rivi);
    return tiivis_;
}

void PakatutTilirivit::Lisaa(size_t ryhma, std::string_view pakattu, bool miinus)
{
    lisattava_.assign(pakattu);
    lisattava_[0] = miinus ? '-' : '+';
    varasto_.Lisaa(ryhma, lisattava_);
}

// A kept row's line: its text, its sign, blanks up to the full width.
const QString& PakatutTilirivit::Purettu(std::string_view t)
{
    rivi_.resize(0);
    PuraRiviteksti(rivi_, t.data() + 1, t.data() + t.size());
    // The text was cut to one less than the line: its sign and the
    // padding fill the line.
    rivi_ += QLatin1Char(t.front());
    rivi_.resize(pituus_, QLatin1Char(' '));
    return rivi_;
}

bool PakatutTilirivit::Pura(size_t ryhma, const std::function<bool(const QString&)>& lisaa)
{
    return varasto_.Kay(ryhma, [&](std::string_view t) { return lisaa(Purettu(t)); });
}

bool PakatutTilirivit::Pura(size_t ryhma, const std::function<bool(const QString&)>& lisaa,
                            const std::function<bool(QByteArrayView)>& tavut)
{
    if (!tavut || pituus_ < 1) return Pura(ryhma, lisaa);
    tavut_.assign(size_t(std::max(pituus_, 0)), ' ');
    return varasto_.Kay(ryhma, [&](std::string_view t) {
        const qsizetype n = PuraAsciiRiviteksti(tavut_.data(), pituus_ - 1, t.data() + 1, t.data() + t.size());
        if (n < 0) {
            tavut_.assign(size_t(std::max(pituus_, 0)), ' ');
            return lisaa(Purettu(t));
        }
        tavut_[size_t(n)] = t.front();
        const bool jatka = tavut(QByteArrayView(tavut_.data(), qsizetype(tavut_.size())));
        // The line of blanks again for the next row.
        std::memset(tavut_.data(), ' ', size_t(n) + 1);
        return jatka;
    });
}

const QString& PakatutTilirivit::Rivi(QStringView rivi, bool miinus)
{
    if (rivi.size() + 1 > pituus_) rivi = rivi.first(std::max(pituus_ - 1, 0));
    rivi_.resize(0);
    rivi_ += rivi;
    rivi_ += QLatin1Char(miinus ? '-' : '+');
    rivi_.resize(pituus_, QLatin1Char(' '));
    return rivi_;
}
