/*
 * Builds a form for the voucher range, the label counts and the sheet margins, and prints voucher
 * labels from it. On OK the texts are first turned into one TarraValinta inside Suojaa. Printing
 * follows only if that succeeded, and the form is closed last.
 */
#include "printouts/formTositetarrat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/yleisval.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "printouts/tositetarrat.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

formTositetarrat::formTositetarrat(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTositetarrat"));
    setWindowTitle(QStringLiteral("Tositetarrat"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int rivi = 0;
    // `rivi` is shared by reference, so each call takes the next grid row. The third column gets a
    // label only when a unit is given.
    const auto kentta = [&](QLineEdit*& e, const char* nimi, const char* otsikko, const char* yksikko) {
        auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("Label_") + QString::fromLatin1(nimi));
        l->setText(QString::fromUtf8(otsikko));
        e = LuoKontrolli<QLineEdit>(this, QString::fromLatin1(nimi));
        g->addWidget(l, rivi, 0);
        g->addWidget(e, rivi, 1);
        if (*yksikko) {
            auto* y = LuoKontrolli<QLabel>(this, QStringLiteral("Yksikko_") + QString::fromLatin1(nimi));
            y->setText(QString::fromUtf8(yksikko));
            g->addWidget(y, rivi, 2);
        }
        ++rivi;
    };
    kentta(textTositteesta, "textTositteesta", "Tositteesta", "");
    kentta(textTositteeseen, "textTositteeseen", "Tositteeseen", "");
    kentta(textTositelaji, "textTositelaji", "Tositelajissa", "");
    auto* arkki = LuoKontrolli<QLabel>(this, QStringLiteral("Label_Tarroja"));
    arkki->setText(QStringLiteral("Tarroja arkilla"));
    // Headings do not go through `kentta`, so they move `rivi` on themselves. The first three
    // fields take rows 0 to 2, this heading row 3, the counts rows 4 and 5, the next heading row 6
    // and the margins rows 7 to 10.
    g->addWidget(arkki, rivi++, 0, 1, 3);
    kentta(textVierekkain, "textVierekkain", "Vierekkäin", "kpl");
    kentta(textAllekkain, "textAllekkain", "Allekkain", "kpl");
    auto* marg = LuoKontrolli<QLabel>(this, QStringLiteral("Label_Marginaalit"));
    marg->setText(QStringLiteral("Arkin marginaalit"));
    g->addWidget(marg, rivi++, 0, 1, 3);
    kentta(textYlaMarg, "textYlaMarg", "Ylä", "cm");
    kentta(textAlaMarg, "textAlaMarg", "Ala", "cm");
    kentta(textVasMarg, "textVasMarg", "Vasen", "cm");
    kentta(textOikMarg, "textOikMarg", "Oikea", "cm");
    a->addLayout(g);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta, QStringLiteral("cmndOK"), QStringLiteral("cmndPeruuta")));
    connect(cmndOK, &QPushButton::clicked, this, &formTositetarrat::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTositetarrat::cmndPeruuta_Click);
    Suojaa(716, QString(), QStringLiteral("Form_Load"), [this] {
        KielelleFormi(this);
        if (gDebugTila)
            setWindowTitle(windowTitle() + QStringLiteral(" - formTositetarrat"));
        // The form starts with 3 labels across and 8 down, 24 to a sheet. The margins start empty.
        textVierekkain->setText(QStringLiteral("3"));
        textAllekkain->setText(QStringLiteral("8"));
    });
}

void formTositetarrat::cmndOK_Click()
{
    TarraValinta v;
    // A false answer ends the click with the form still open and nothing printed, so the typed
    // values can be corrected.
    if (!Suojaa(714, QString(), QStringLiteral("cmndOK_Click"), [&] {
            v.yla = yleisVal(textYlaMarg->text());
            v.ala = yleisVal(textAlaMarg->text());
            v.vasen = yleisVal(textVasMarg->text());
            v.oikea = yleisVal(textOikMarg->text());
            // nearbyint follows the current rounding mode, by default halves to even: 2.5 gives 2
            // and 3.5 gives 4. The voucher numbers below use llround, which takes halves away from
            // zero, so there 2.5 gives 3.
            v.vierekkain = int(std::nearbyint(yleisVal(textVierekkain->text())));
            v.allekkain = int(std::nearbyint(yleisVal(textAllekkain->text())));
            v.alku = std::llround(yleisVal(textTositteesta->text()));
            v.loppu = std::llround(yleisVal(textTositteeseen->text()));
            v.laji = textTositelaji->text();
            // The result is dropped. If the call throws, it does so inside Suojaa, before the
            // printing below, which runs outside it.
            Istunto();
        }))
        return;
    {
        // The inner block ends the life of `t` before Hyvaksy closes the form.
        Tiimalasi t;
        TositetarratPaperille(Istunto(), v);
    }
    Hyvaksy();
}

void formTositetarrat::cmndPeruuta_Click()
{
    Suojaa(715, QString(), QStringLiteral("cmndPeruuta_Click"), [this] { Peru(); });
}
