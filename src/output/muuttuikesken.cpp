#include "output/muuttuikesken.h"

#include "common/kaannos.h"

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
