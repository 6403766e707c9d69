#pragma once
// The columns of the application listing, left to right.

enum ListingColumn : int {
    ColEnCours,   // finished or in progress, or the blinking alarm
    ColDate,      // the application's date
    ColCategorie, // the company's category
    ColSociete,   // the company's name
    ColIntitule,  // the application's title; takes the width left
    ColRdv,       // an appointment is set
    ColCV,        // a CV is attached
    ColLettre,    // a covering letter is attached
    ColAccuse,    // an acknowledgement of receipt is attached
    ColSuite,     // a reply is attached
    ColMarqueur,  // the user's marker
    ListingColumnCount
};
