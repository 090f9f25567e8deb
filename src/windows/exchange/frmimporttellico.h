#pragma once

#include "exchange/importdialog.h"
#include "exchange/tellico.h"

#include <QHash>

class QCheckBox;

// The import of a Tellico collection: the category its entries go to (its type's, or the one
// the user chooses), each field of the collection with the place its values go, and whether the
// values without a place of their own go into the description as lines. The collection comes as
// it is prepared for its type's category, and is prepared again only for another choice; the
// register's clients are those whose names the loans may carry.
class frmImportTellico : public ImportDialog
{
    Q_OBJECT

public:
    frmImportTellico(Catalogue *main, const QString &file, tellico::Collection collection,
                     std::vector<ClientRecord> clients, tellico::Import prepared);

    // After "&Importovat": the titles to add (without IDs), their covers and new clients.
    const tellico::Import &prepared() const { return m_import; }

protected:
    bool takeTitles(bool skipDuplicates) override;

private:
    void fillPreview();
    void prepareAgain();

    tellico::Collection m_collection;
    std::vector<ClientRecord> m_clients;
    tellico::Import m_import;
    QHash<QString, const tellico::Entry *> m_entries; // by ID

    QCheckBox *chkDescriptionLines = nullptr;
};
