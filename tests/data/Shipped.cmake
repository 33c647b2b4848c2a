# The data files shipped in assets/daten, read through the data layer as the game reads them.
morvenia_test(shipped_data_tests
  SOURCES ShippedDatabaseTest.cpp
  LIBS morvenia_data)
