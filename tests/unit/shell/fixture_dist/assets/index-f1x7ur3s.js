document.getElementById("app").textContent = "fixture \u00e9";
