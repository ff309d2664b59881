/*
 * Asks the user for one or two search conditions, each a journal column and a text, joined by AND
 * or OR. KysyHakuehto is the entry point: it clears the globals of the first condition, shows the
 * form modally and then reads the globals. The OK handler fills them and Cancel leaves them alone,
 * so a first condition that is still empty tells the caller that there is nothing to search. The
 * second condition may stay empty and is handed on as it is.
 */
#include "queries/search/formEtsiPaivakirjasta.h"

#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/pulma.h"
#include "ledger/formEtsiTilinTapahtumat.h"
#include "platform/forms/kontrollit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

QString gHakuKentta;
QString gHakuKentta2;
QString gHakuehto2;
QString gHakuLiitos;
QString gLoytoLahde;

namespace {

// The lists' columns in their order: shown text and column.
const std::pair<const char*, const char*> kSarakkeet[] = {
    {"Summa", "Summa"},           {"Selite1", "Selite1"},       {"Selite2", "Selite2"},
    {"Laskunnumero", "Laskunnumero"}, {"Tositenumero", "Tositenumero"}, {"Päivämäärä", "Paivamaara"},
    {"Tositelaji", "Tositelaji"}, {"Kustannuspaikka", "Kustannuspaikka"}, {"Debet", "Debet"},
    {"Kredit", "Kredit"}};

void taytaLista(QComboBox* l)
{
    // The column travels with its item, so the shown translation is never mapped back.
    for (const auto& [teksti, kentta] : kSarakkeet)
        l->addItem(KielelleRuu(QString::fromUtf8(teksti)), QString::fromLatin1(kentta));
}

// The text as the search takes it: the amount without blanks.
QString haettava(const QString& kentta, const QString& teksti)
{
    // For Summa a typed "1 250,00" is searched as "1250,00". In the other columns blanks can be
    // part of the text and are kept.
    return kentta == QLatin1String("Summa") ? IlmanValeja(teksti) : teksti;
}

} // namespace

QString IlmanValeja(const QString& teksti)
{
    QString t = teksti;
    // Removes the plain space character; a no-break space or a tab stays in the text.
    t.remove(QLatin1Char(' '));
    return t;
}

formEtsiPaivakirjasta::formEtsiPaivakirjasta(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formEtsiPaivakirjasta"));
    setWindowTitle(QStringLiteral("Etsi päiväkirjasta"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto* l1 = LuoKontrolli<QLabel>(this, QStringLiteral("lblKentasta"));
    l1->setText(QStringLiteral("Kentästä"));
    auto* l2 = LuoKontrolli<QLabel>(this, QStringLiteral("lblTeksti"));
    l2->setText(QStringLiteral("Teksti"));
    listKentta = LuoKontrolli<QComboBox>(this, QStringLiteral("listKentta"));
    listKentta2 = LuoKontrolli<QComboBox>(this, QStringLiteral("listKentta2"));
    textEtsittava = LuoKontrolli<QLineEdit>(this, QStringLiteral("textEtsittava"));
    textEtsittava2 = LuoKontrolli<QLineEdit>(this, QStringLiteral("textEtsittava2"));
    g->addWidget(l1, 0, 0);
    g->addWidget(l2, 0, 1);
    g->addWidget(listKentta, 1, 0);
    g->addWidget(textEtsittava, 1, 1);
    g->addWidget(listKentta2, 2, 0);
    g->addWidget(textEtsittava2, 2, 1);
    a->addLayout(g);
    auto* f = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraLiitos"));
    auto* fl = new QVBoxLayout(f);
    optAND = LuoKontrolli<QRadioButton>(f, QStringLiteral("optAND"));
    optAND->setText(QStringLiteral("JA (molempien ehtojen tulee täyttyä)"));
    optOR = LuoKontrolli<QRadioButton>(f, QStringLiteral("optOR"));
    optOR->setText(QStringLiteral("TAI (ainakin jommankumman ehdon tulee täyttyä)"));
    // Radio buttons under the same parent exclude each other, so with one checked from the start
    // cmndOK_Click can read optAND alone and take the other case as OR.
    optAND->setChecked(true);
    fl->addWidget(optAND);
    fl->addWidget(optOR);
    a->addWidget(f);
    auto* n = new QHBoxLayout;
    n->addStretch();
    cmndOK = RivinNappi(this, n, QStringLiteral("cmndOK"), QStringLiteral("&OK"));
    cmndOK->setDefault(true);
    cmndPeruuta = RivinNappi(this, n, QStringLiteral("cmndPeruuta"), QStringLiteral("&Peruuta"));
    a->addLayout(n);
    connect(cmndOK, &QPushButton::clicked, this, &formEtsiPaivakirjasta::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formEtsiPaivakirjasta::cmndPeruuta_Click);
    Suojaa(944, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        se_DebugOtsikko(this);
        taytaLista(listKentta);
        // The blank first item carries an empty column name, which lets the user leave the second
        // condition out. The first list has no such item, so it starts on Summa.
        listKentta2->addItem(QString(), QString());
        taytaLista(listKentta2);
        listKentta->setCurrentIndex(0);
        listKentta2->setCurrentIndex(0);
    });
}

void formEtsiPaivakirjasta::cmndOK_Click()
{
    Suojaa(942, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // The column name comes from the item's data, not from its shown text, which may be
        // translated.
        gHakuKentta = listKentta->currentData().toString();
        gHakuehto = haettava(gHakuKentta, textEtsittava->text());
        gHakuKentta2 = listKentta2->currentData().toString();
        gHakuehto2 = haettava(gHakuKentta2, textEtsittava2->text());
        gHakuLiitos = optAND->isChecked() ? QStringLiteral("AND") : QStringLiteral("OR");
        // Comes after the globals are set, because KysyHakuehto reads them as soon as Show
        // returns.
        Hyvaksy();
    });
}

void formEtsiPaivakirjasta::cmndPeruuta_Click()
{
    Suojaa(943, QString(), QStringLiteral("cmndPeruuta_Click"), [&] { Peru(); });
}

std::optional<Hakuehto> KysyHakuehto(const QString& otsikko)
{
    // These two are the ones tested after the dialog, so they must not hold values from an earlier
    // search. The globals of the second condition are not cleared and after a cancel still hold
    // those of the last OK.
    gHakuehto.clear();
    gHakuKentta.clear();
    auto* d = Lataa<formEtsiPaivakirjasta>();
    // The form is kept between calls, so the caption is set anew for each caller.
    d->setWindowTitle(KielelleRuu(otsikko));
    se_DebugOtsikko(d);
    d->Show(vbModal);
    // An amount typed as blanks alone also ends here, since haettava has reduced it to an empty
    // text.
    if (gHakuehto.isEmpty() || gHakuKentta.isEmpty()) return std::nullopt;
    return Hakuehto{gHakuKentta, gHakuehto, gHakuKentta2, gHakuehto2, gHakuLiitos};
}
