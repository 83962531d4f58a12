#pragma once
// The design the word-search lookups share: the search panel and the read-only list of the rows found.

#include <initializer_list>
#include <tuple>

namespace kelda {

class TComboBox;
class TComponent;
class TDataSource;
class TDBGrid;
class TEdit;
class TPanel;
class TQuery;
class TRadioButton;
class TWinControl;

// On the panel: the typed value (Word_Search), the lists of columns (ComboBox1) and comparisons (ComboBox2,
// with the given captions) and the case options (RadioMaiuscula, checked, RadioMinuscula, RadioIdentico).
std::tuple<TEdit*, TComboBox*, TComboBox*, TRadioButton*, TRadioButton*, TRadioButton*>
MontaPainelPesquisa(TComponent* owner, TPanel* painel, std::initializer_list<const char*> comparacoes);

// The lookup's query on the plant's database (Query), its data source (DataSource1) and the read-only grid
// filling the rest of the form (DBGrid1).
std::tuple<TQuery*, TDataSource*, TDBGrid*> MontaListaPesquisa(TComponent* owner, TWinControl* form);

} // namespace kelda
