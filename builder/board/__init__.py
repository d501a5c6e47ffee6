"""The reference board's setup forms: one module for each tab, put together in formsets.py."""
