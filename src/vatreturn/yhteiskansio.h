#pragma once
// The folder this program shares with the sibling programs of the same
// company (the payroll program): "rirerida/" under the data root, and in it
// a folder named by the digits of the company's business identity code.
#include <QString>

// The digits of the business identity code (txtTieto(3) of the company's
// "perus.oma"); empty when the code has none.
QString YtunnuksenNumerot();
// The shared folder with a closing "/", created when missing. Without digits
// in the code it is "rirerida/" itself, which every such company would share:
// callers that keep company data there check YtunnuksenNumerot() first.
// Throws the door's refusal (Kielto) when the logged-in user may not use the
// folder (it belongs to a company closed to him, or its owner is not
// recorded), before anything is made. A folder not made yet is made only
// for a company whose code passed the basic-information window's check and
// that no other company claims, or by the main user's yes (else Kielto);
// the open company is recorded as the owner of a folder it makes, and joins
// the owners of another company's folder only by the main user's yes (else
// Kielto; company/yhteisomistajat.h).
QString fe_YtunnuksenYhteiskansio();
// The same folder's path, with its closing "/", without making it.
QString YtunnuksenYhteiskansioPolku();
