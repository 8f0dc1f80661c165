#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "report_engine/report_definition.h"

namespace vemor {

struct AppState;
struct PreviewDescriptor;

// The blank answers of a lesson in one row: the number the header's question-count text
// begins with (none: 0) less correct plus wrong, never below 0.
QString taniBlankCount(const QString& questionCountText, double correctPlusWrong);

// The report definition of a TANI list by its name ("ListeT3G", "Liste2TGC", "ListeTKurum"
// ...); null for a name that is none of them. With a state the page header shows the logo
// as the settings say.
std::shared_ptr<const ReportDefinition> taniListDefinition(const QString& name, const AppState* state);

// Gives the TANI list windows of the preview table their definitions and header texts.
void attachTaniListDefinitions(QList<PreviewDescriptor>& windows);

}  // namespace vemor
