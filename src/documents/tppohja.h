#pragma once
// The financial-statement document: a template (an OpenDocument text) with
// the statements and the document fields filled into its tags, saved under
// its own name. Tags are plain text in the template's paragraphs, found
// whatever spans the word processor split them into; a replacement takes
// the formatting of the tag's first character.
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QDomDocument;

// The statement text split into the income statement and the balance sheet
// at its page-break marker "sivunvaihto" (the whole text for both without
// one marker; swapped when the part after it is the income statement).
QPair<QString, QString> JaaTpTeksti(const QString& teksti);

// The signatures: two signatories side by side per group of three lines
// (underline, name, position), five empty lines after each group; LB (code
// 11) breaks the lines and TAB starts the right column.
QString Allekirjoitukset(const QStringList& nimet, const QStringList& asemat);

struct TpKorvaus {
    QString tagi;
    QString arvo;
    bool vainEnsimmainen = false;
};
// The replacements in their order: the statement blocks, then the fields
// (keyed by their control names: "txtTilikausi", "txtAllekirjoittaja(0)",
// "txtTieto(0)" ...), the signatures at their place.
QList<TpKorvaus> TpKorvaukset(const QMap<QString, QString>& kentat, const QString& teksti);

// Replaces the tags in the document's paragraphs in list order; inserted
// line breaks, TABs and blank runs become the format's own elements, and
// characters the format cannot hold are dropped.
void KorvaaTagit(QDomDocument& sisalto, const QList<TpKorvaus>& korvaukset);

// Fills the template `pohja` with the statement text file (Windows-1252)
// and the fields, and writes `kohde`; the template is not changed. A
// failure is shown ("Tiedostoa ei löydy: ", "Virhe käsiteltäessä
// asiakirjaa: ") and leaves no target behind. True when written.
bool TaytaTpPohja(const QString& tekstitiedosto, const QString& pohja, const QString& kohde,
                  const QMap<QString, QString>& kentat);

// The fill of the comparison statement's document: the template
// gTpAsiakirjaPohja, the target gTpAsiakirjanNimi, the fields from the text
// boxes of the loaded "formTpVertailu" and the company's basic facts; the
// written document opened with the desktop's program for it.
void TaytaTpWordPohja(const QString& tekstitiedosto);

// The shipped templates ("tppohmu.oma" …) copied once to their document
// names in the data root; a document present is never replaced.
void pullautatilinppohjat();
