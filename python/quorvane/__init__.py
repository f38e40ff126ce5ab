"""Quorvane: interactive 3-D plotly figures of finite-element structural models.

Import the modules you need from the package, for example
``from quorvane.Meshbook import BaseData``. Importing the package itself loads
none of them.
"""
