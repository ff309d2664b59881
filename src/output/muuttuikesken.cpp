/*
 * Stamps the file's version before a printout reads and compares it when asked, and builds, wraps
 * and prints the closing notice for a caller that finds the two differ.
 */
#include "output/muuttuikesken.h"

#include "common/kaannos.h"
#include "platform/printer/tulostin.h"

#include <QStringList>

TulosteenLahtotila::TulosteenLahtotila(Tietokanta& db) : db_(db), alku_(Tiedostoversio(db)) {}

bool TulosteenLahtotila::Muuttunut() const
{
    // A stamp that could not be taken says nothing either way.
    if (!alku_.saatu) return false;
    const Tiedostoleima nyt = Tiedostoversio(db_);
    return nyt.saatu && !(nyt == alku_);
}

QString MuuttuiKeskenTeksti()
{
    return KielellePap(QStringLiteral("Huom! Kirjanpitoa muutettiin tulostuksen aikana: luvut ovat tulostettujen "
                                      "rivien mukaiset. Tulosta uudelleen, niin muutokset ovat mukana kokonaan."));
}

void TulostaMuuttuiKesken(Tulostin& p, double vasen, double oikea)
{
    QString rivi;
    const auto tulosta = [&] {
        p.CurrentX = vasen;
        p.Print(rivi);
    };
    for (const QString& sana : MuuttuiKeskenTeksti().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString pidempi = rivi.isEmpty() ? sana : rivi + QLatin1Char(' ') + sana;
        // The line is measured with the next word in it before it is printed; the empty test lets
        // a single word wider than the room take a line of its own.
        if (!rivi.isEmpty() && vasen + p.TextWidth(pidempi) > oikea) {
            tulosta();
            rivi = sana;
        } else {
            rivi = pidempi;
        }
    }
    // The last line is still unprinted when the words run out.
    if (!rivi.isEmpty()) tulosta();
}
