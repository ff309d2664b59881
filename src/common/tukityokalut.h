#pragma once
// Support and diagnostic tools: start-up checks of the installation, the
// settings dump for support calls, the system's name, whether a program
// runs, tick times and the trace file, remote support, the help menus' web
// actions and the opening of web addresses.
//
// The web addresses are keys of the program settings "velmo.oma" (scope
// "yleinen"), each with a built-in default. The program never downloads or
// installs anything: the update and the remote-support client are pages the
// user opens in the browser.
#include <QString>

// Keys of "velmo.oma" for the web addresses.
namespace nettiosoite {
inline const QString Paivitys = QStringLiteral("PaivitysOsoite");
inline const QString Ohjekirjat = QStringLiteral("OhjekirjatOsoite");
inline const QString Muutoshistoria = QStringLiteral("MuutoshistoriaOsoite");
inline const QString Tuotesivu = QStringLiteral("TuotesivuOsoite");
inline const QString EtatukiLataus = QStringLiteral("EtatukiLatausOsoite");
inline const QString MuistioSivu = QStringLiteral("MuistioSivuOsoite");
inline const QString MuistioLataus = QStringLiteral("MuistioLatausOsoite");
inline const QString HiirenRulla = QStringLiteral("HiirenRullaOsoite");
inline const QString Suosikit = QStringLiteral("SuosikitOsoite");
inline const QString Kirjausmakrot = QStringLiteral("KirjausmakrotOsoite");
// The maker's web site; instruction pages lie under it ("/alv-10-14-kirjanpidossa/").
inline const QString Tukisivusto = QStringLiteral("TukisivustoOsoite");
inline const QString Vuosipaivitys = QStringLiteral("VuosipaivitysOsoite");
inline const QString Kielipaketit = QStringLiteral("KielipaketitOsoite");
}  // namespace nettiosoite
// The address of a key: the setting, else the built-in default.
QString fe_NettiOsoite(const QString& avain);

// Warns about characters in the data root's path that trouble other programs.
void se_TarkistaAsennuspolku();
// The program writes dates "d.m.yyyy" whatever the locale: nothing to advise.
void se_NaytaPaivamaaramuotoNeuvo();
// The settings dump, offered to the clipboard.
QString MaaAsetuksetTeksti();
void se_NaytaMaaAsetukset();
// The operating system's product name ("Ei pystytty tunnistamaan
// Windows-versiota" when it cannot be had).
QString GetWindowsVersion();
// True when a process of that executable file name runs (case-blind).
bool fe_OnkoProsessiKaynnissa(const QString& ohjelma);
// "H:MM:SS:mmm" of the monotonic tick count; the arguments are not used.
QString fe_AjanottoJalki(int tapa = 0, const QString& paikka = QString());
QString AjanottoTeksti(qint64 millisekunnit);
// The trace file "~debug.tmp" of the data root, written while gJaljitys is -1.
void se_AvaaJaljitys();
void se_JaljitysRivi(const QString& teksti);
void se_SuljeJaljitys();

// Remote support: starts the client "rizaziv" when it is found as an
// executable file, otherwise opens its download page.
void sremo_KaynnistaAsenna(int eiKaytossa = 0);

// Opens a web address or document in the browser (Chrome or Chromium when the
// user options ask for it); one that cannot be opened is shown with the offer
// to copy it to the clipboard.
void se_AvaaUrl(const QString& osoite);
void se_AvaaUrlSelaimella(const QString& osoite);
// The offer of an address that did not open.
void se_TarjoaOsoiteLeikepoydalle(const QString& osoite);
// The help menus' web actions: 1 update, 3 the manual, 4 the version history,
// any other the product page.
void se_AvaaNettipalvelu(int tapa);

// A code for the maker's own companies; "" for every company here.
QString fe_OmaKonserniKoodi();
