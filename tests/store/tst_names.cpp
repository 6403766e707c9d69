// The one order of names: French, letter case aside, and total.
#include "store/names.h"

#include <QLocale>
#include <QtTest>
#include <algorithm>

class TestNames : public QObject
{
    Q_OBJECT
private slots:
    void frenchOrderWithAccentsAndLigatures()
    {
        QStringList names{"Fabrice", "Zoé",   "éric", "daniel", "Émile", "Étienne",
                          "Arnaud",  "Nozay", "eric", "Eddy",   "Nœud",  "Noé"};
        sortNames(names);
        // An accent does not move a name to the end; "œ" counts as "oe".
        QCOMPARE(names, QStringList({"Arnaud", "daniel", "Eddy", "Émile", "eric", "éric", "Étienne",
                                     "Fabrice", "Noé", "Nœud", "Nozay", "Zoé"}));
        QVERIFY(compareNames("emile", "EMILE") != 0 && compareNames("emile", "Fabrice") < 0);
    }

    void equalNamesAreOrderedByTheirText()
    {
        // Names the collation finds equal go by code units: capitals first.
        QVERIFY(compareNames("Dupont", "dupont") < 0 && compareNames("dupont", "Dupont") > 0);
        QCOMPARE(compareNames("Dupont", "Dupont"), 0);
        // So every order of the same names sorts to one list.
        QStringList names{"dupont", "Martin", "DUPONT", "Dupont", "dupont"};
        const QStringList expected{"DUPONT", "Dupont", "dupont", "dupont", "Martin"};
        std::sort(names.begin(), names.end());
        do {
            QStringList sorted = names;
            sortNames(sorted);
            QCOMPARE(sorted, expected);
        } while (std::next_permutation(names.begin(), names.end()));
        // A name goes after the names equal to it, before the next one.
        QCOMPARE(sortedPosition({"Arnaud", "Dupont", "dupont", "Martin"}, "dupont"), 3);
        QCOMPARE(sortedPosition({"Arnaud", "dupont", "Martin"}, "Dupont"), 1);
        QCOMPARE(sortedPosition({"Arnaud", "dupont", "Martin"}, "aaron"), 0);
        QCOMPARE(sortedPosition({}, "aaron"), 0);
    }

    void theOrderIgnoresTheLanguageOfTheProgram()
    {
        // Swedish puts "Ö" after "Z"; the program's order stays French.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        QStringList names{"Zola", "Örsted", "Olivier"};
        sortNames(names);
        QLocale::setDefault(before);
        QCOMPARE(names, QStringList({"Olivier", "Örsted", "Zola"}));
    }
};

QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
