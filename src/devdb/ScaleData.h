#pragma once

namespace devdb {

class CatalogueWriter;
struct CompanySpec;
struct CompanyCounts;

// Adds generated articles, customers and sellers until the company holds the totals the
// spec asks for (benchmarks); `n` counts what is there and is updated.
void addScaleData(CatalogueWriter& w, const CompanySpec& spec, CompanyCounts& n);

} // namespace devdb
